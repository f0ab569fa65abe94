// Reading an instrument file (*.ins) into elements of the circuit.
#pragma once

#include <QString>
#include <formats/import_warnings.h>

class ImportList;

// Creates an element for every element line of the file and its branch files, depth first,
// sets its library parameters and appends it to Elements and to the list (a nested list per
// branch line). An unreadable file, malformed or over-long lines and branch files that cannot
// be read add nothing and are answered as warnings; the reader shows no message. A relative
// branch file name is taken as written (relative to the working folder) and, when no such file
// exists, from the folder of the file that names it.
format::ImportWarnings ReadInstrumentFile(const QString& fileName, ImportList& list);
