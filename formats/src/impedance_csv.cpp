// The CSV texts of impedance curves and resonances.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <formats/impedance_csv.h>
#include <string>

namespace format {

namespace {

// The longest shortest-round-trip text of a double, "-2.2250738585072014e-308", with room to
// spare.
constexpr std::size_t MaxNumberLength = 32;

// Writes the shortest text that reads back as the same double, independent of the locale, and
// returns its end; nothing for NaN.
char* AppendNumber(char* at, double value)
{
    if (std::isnan(value))
        return at;
    return std::to_chars(at, at + MaxNumberLength, value).ptr;
}

constexpr double DegreesPerRadian = 180 / 3.14159265358979323846;

} // namespace

std::string CsvNumber(double value)
{
    char text[MaxNumberLength];
    return std::string(text, AppendNumber(text, value));
}

std::string CsvField(const std::string& text, char separator)
{
    if (text.find_first_of(std::string(1, separator) + "\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void WriteImpedanceCsv(std::ostream& out, const std::vector<double>& frequencies,
                       const std::vector<std::complex<double>>& impedances)
{
    out << "frequency,real,imaginary,magnitude,phase\n";
    // Lines gather in a few pages written as one: a long curve costs neither a stream call per
    // field nor memory of its size.
    constexpr std::size_t LineCapacity = 5 * (MaxNumberLength + 1);
    std::array<char, 16384> buffer;
    char* end = buffer.data();
    const std::size_t n = std::min(frequencies.size(), impedances.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<std::size_t>(buffer.end() - end) < LineCapacity) {
            out.write(buffer.data(), end - buffer.data());
            end = buffer.data();
        }
        const std::complex<double> z = impedances[i];
        end = AppendNumber(end, frequencies[i]);
        *end++ = ',';
        end = AppendNumber(end, z.real());
        *end++ = ',';
        end = AppendNumber(end, z.imag());
        *end++ = ',';
        end = AppendNumber(end, std::abs(z));
        *end++ = ',';
        end = AppendNumber(end, std::arg(z) * DegreesPerRadian);
        *end++ = '\n';
    }
    out.write(buffer.data(), end - buffer.data());
}

void WriteResonancesCsv(std::ostream& out, const std::vector<Resonance>& resonances, char separator)
{
    const char s = separator;
    out << "frequency" << s << "magnitude" << s << "q" << s << "note" << s << "note_cents" << s
        << "ratio" << s << "ratio_cents" << s << "kind\n";
    for (const Resonance& r : resonances)
        out << CsvNumber(r.Frequency) << s << CsvNumber(r.Magnitude) << s << CsvNumber(r.Q) << s
            << r.Note.Name << s << CsvNumber(r.Note.Cents) << s << CsvNumber(r.Ratio) << s
            << CsvNumber(r.RatioCents) << s << (r.Kind == ResonanceKind::Peak ? "peak" : "minimum")
            << '\n';
}

} // namespace format
