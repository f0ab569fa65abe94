// The CSV texts of impedance curves and resonances.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <formats/impedance_csv.h>
#include <string>

namespace format {

namespace {

// The shortest text that reads back as the same double, independent of the locale; empty for
// NaN.
std::string Number(double value)
{
    if (std::isnan(value))
        return {};
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

constexpr double DegreesPerRadian = 180 / 3.14159265358979323846;

} // namespace

void WriteImpedanceCsv(std::ostream& out, const std::vector<double>& frequencies,
                       const std::vector<std::complex<double>>& impedances)
{
    out << "frequency,real,imaginary,magnitude,phase\n";
    const std::size_t n = std::min(frequencies.size(), impedances.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::complex<double> z = impedances[i];
        out << Number(frequencies[i]) << ',' << Number(z.real()) << ',' << Number(z.imag()) << ','
            << Number(std::abs(z)) << ',' << Number(std::arg(z) * DegreesPerRadian) << '\n';
    }
}

void WriteResonancesCsv(std::ostream& out, const std::vector<Resonance>& resonances, char separator)
{
    const char s = separator;
    out << "frequency" << s << "magnitude" << s << "q" << s << "note" << s << "note_cents" << s
        << "ratio" << s << "ratio_cents" << s << "kind\n";
    for (const Resonance& r : resonances)
        out << Number(r.Frequency) << s << Number(r.Magnitude) << s << Number(r.Q) << s
            << r.Note.Name << s << Number(r.Note.Cents) << s << Number(r.Ratio) << s
            << Number(r.RatioCents) << s << (r.Kind == ResonanceKind::Peak ? "peak" : "minimum")
            << '\n';
}

} // namespace format
