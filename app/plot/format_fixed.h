// Numbers written as text the way the plot shows them: fixed-point, "." as separator.
#pragma once

#include <QString>

// The value with the given number of decimals, right-aligned in at least minWidth characters
// (blanks in front); halves round to even, independent of the user's locale.
QString FormatFixed(double value, int decimals, int minWidth = 0);
