// Target notes as text.
#include "fingerings/target_note_text.h"

#include <cmath>
#include <formats/note_names.h>

// Converts between a target note and its text both ways; an empty Name marks a note that is held
// as a frequency.
QString TargetText(const format::TargetNote& note)
{
    return note.Name.empty() ? QString::number(note.Frequency, 'g', 8) + " Hz"
                             : QString::fromStdString(note.Name);
}

std::optional<format::TargetNote> ReadTargetNote(const QString& text)
{
    const QString typed = text.trimmed();
    if (format::NoteFrequency(typed.toStdString()))
        return format::TargetNote{typed.toStdString(), 0};
    QString number = typed;
    if (number.endsWith(QStringLiteral("hz"), Qt::CaseInsensitive))
        number.chop(2);
    bool ok = false;
    const double frequency = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(frequency) || !(frequency > 0))
        return std::nullopt;
    return format::TargetNote{"", frequency};
}
