// A long bore measured every tenth of a millimetre, for the import test and its benchmark: a
// (position, diameter) pair in cm a line, the diameter going through seven values.
#pragma once

#include <QByteArray>

// The diameter of pair k, exact at the four decimals it is written with.
inline double LongBoreDiameter(int k)
{
    return 1.2 + 0.3 * (k % 7) / 6.0;
}

inline QByteArray LongBoreList(int pairs)
{
    QByteArray text;
    for (int k = 0; k < pairs; ++k)
        text += QByteArray::number(k * 0.01, 'f', 2) + " " +
                QByteArray::number(LongBoreDiameter(k), 'f', 4) + "\n";
    return text;
}
