// Reading a bore list (*.txt) into a chain of cone elements.
#pragma once

#include <QString>

class ImportList;

// Creates a cone C, C1, ... for every accepted step between (position, diameter) pairs, sets
// its library parameters and appends it to Elements and to the list. An unreadable file adds
// nothing; a number beyond the range of a double ends the reading, keeping the cones made.
void ReadBoreList(const QString& fileName, ImportList& list);
