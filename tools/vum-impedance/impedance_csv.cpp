// The CSV texts written by vum-impedance; numbers always with "." as decimal separator.
#include "impedance_csv.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The shortest text that reads back as the same double, independent of the locale.
std::string Number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void WriteImpedanceCsv(std::ostream& out, const std::vector<VUMTriple>& curve)
{
    out << "frequency,real,imaginary,magnitude\n";
    for (const VUMTriple& point : curve)
        out << Number(point.frequency) << ',' << Number(point.re) << ',' << Number(point.im) << ','
            << Number(std::hypot(point.re, point.im)) << '\n';
}

void WritePeaksCsv(std::ostream& out, const std::vector<ImpedancePeak>& peaks)
{
    out << "frequency,magnitude\n";
    for (const ImpedancePeak& peak : peaks)
        out << Number(peak.Frequency) << ',' << Number(peak.Magnitude) << '\n';
}
