// A fingering's target note as the table shows it and as it is typed: a note name such as "C#4"
// or "Bb3", or a frequency in hertz ("233.1" or "233.1 Hz").
#pragma once

#include <QString>
#include <formats/circuit_file.h>
#include <optional>

QString TargetText(const format::TargetNote& note);
// The note typed, or nothing for a text that is neither a note name nor a positive frequency.
std::optional<format::TargetNote> ReadTargetNote(const QString& text);
