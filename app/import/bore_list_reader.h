// Reading a bore list (*.txt) into a chain of cone elements.
#pragma once

#include <QString>
#include <formats/import_warnings.h>

class ImportList;

// Creates a cone C, C1, ... for every accepted step between (position, diameter) pairs, sets
// its library parameters and appends it to Elements and to the list. An unreadable file adds
// nothing; a number beyond the range of a double ends the reading, keeping the cones made. Both
// are answered as warnings, as are numbers written with a comma; the reader shows no message.
format::ImportWarnings ReadBoreList(const QString& fileName, ImportList& list);
