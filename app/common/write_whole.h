// Writing a whole text to a device: a disk filling up takes part of a write without an error, and
// only the write of the rest says why it stops.
#pragma once

#include <QIODevice>

// Writes the size bytes at data, again and again until all are written; false when a write
// fails, the device's errorString() then telling why ("No space left on device").
bool WriteWhole(QIODevice& device, const char* data, qint64 size);
