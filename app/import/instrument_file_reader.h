// Reading an instrument file (*.ins) into elements of the circuit.
#pragma once

#include <QString>

class ImportList;

// Creates an element for every element line of the file and its branch files, depth first,
// sets its library parameters and appends it to Elements and to the list (a nested list per
// branch line). An unreadable file, malformed lines and branch files that cannot be read add
// nothing, without a message. A relative branch file name is taken as written (relative to the
// working folder) and, when no such file exists, from the folder of the file that names it.
void ReadInstrumentFile(const QString& fileName, ImportList& list);
