// Fixed-point number texts for the plot's labels and read-out.
#include "plot/format_fixed.h"

#include <charconv>

QString FormatFixed(double value, int decimals, int minWidth)
{
    // Large enough for the longest double in fixed notation (309 digits) plus decimals.
    char buffer[400];
    // std::to_chars is correctly rounded (ties to even) and never uses a locale's separator.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    return text.rightJustified(minWidth, QLatin1Char(' '));
}
