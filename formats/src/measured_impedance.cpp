// Reading a measured impedance curve from CSV.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <formats/measured_impedance.h>
#include <formats/text_input.h>
#include <optional>
#include <string>

namespace format {
namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180;

std::vector<std::string> Fields(const std::string& line, char delimiter)
{
    std::vector<std::string> fields;
    std::string field;
    const auto flush = [&] {
        fields.push_back(std::string(TrimControl(field)));
        field.clear();
    };
    for (const char c : line) {
        const bool divides = delimiter == ' ' ? std::isspace(static_cast<unsigned char>(c)) != 0
                                              : c == delimiter;
        if (!divides) {
            field += c;
        } else if (delimiter != ' ' || !TrimControl(field).empty()) {
            flush();
        }
    }
    if (delimiter != ' ' || !TrimControl(field).empty())
        flush();
    return fields;
}

// The delimiter a line of data is written in: the first of tab, ";" and "," it holds, else
// spaces.
char DelimiterOf(const std::string& line)
{
    for (const char delimiter : {'\t', ';', ','})
        if (line.find(delimiter) != std::string::npos)
            return delimiter;
    return ' ';
}

std::optional<double> Number(const std::string& field)
{
    const std::string text = !field.empty() && field.front() == '+' ? field.substr(1) : field;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text.substr(0, text.find_first_of(" ([")); // "phase (deg)" names the phase
}

// The columns of frequency and of the two parts, and whether they are magnitude and phase.
struct Columns
{
    std::size_t Frequency = 0, First = 1, Second = 2;
    bool Polar = false;
};

Columns ColumnsOf(const std::vector<std::string>& header)
{
    const auto find = [&](std::initializer_list<const char*> names) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < header.size(); ++i)
            for (const char* name : names)
                if (Lower(header[i]) == name)
                    return i;
        return std::nullopt;
    };
    const auto frequency = find({"frequency", "freq", "f", "hz"});
    const auto real = find({"real", "re", "re(z)"});
    const auto imaginary = find({"imaginary", "imag", "im", "im(z)"});
    const auto magnitude = find({"magnitude", "mag", "abs", "|z|"});
    const auto phase = find({"phase", "arg", "angle"});
    if (!frequency)
        throw MeasuredImpedanceError("the header names no frequency column");
    if (real && imaginary)
        return {*frequency, *real, *imaginary, false};
    if (magnitude && phase)
        return {*frequency, *magnitude, *phase, true};
    throw MeasuredImpedanceError("the header names neither the real and imaginary parts nor the "
                                 "magnitude and the phase");
}

} // namespace

MeasuredImpedance ReadMeasuredImpedance(std::string_view text)
{
    MeasuredImpedance curve;
    std::optional<Columns> columns;
    char delimiter = 0;
    int lineNumber = 0;
    for (const std::string& raw : SplitTextLines(SkipByteOrderMark(text))) {
        ++lineNumber;
        const std::string line(TrimControl(raw));
        if (line.empty() || line.front() == '#')
            continue;
        if (delimiter == 0)
            delimiter = DelimiterOf(line);
        const std::vector<std::string> fields = Fields(line, delimiter);
        const std::string where = "line " + std::to_string(lineNumber);
        if (!columns) {
            columns = Number(fields.front()) ? Columns{} : ColumnsOf(fields);
            if (!Number(fields.front()))
                continue;
        }
        const std::size_t needed =
            std::max({columns->Frequency, columns->First, columns->Second}) + 1;
        if (fields.size() < needed)
            throw MeasuredImpedanceError(where + " has " + std::to_string(fields.size()) +
                                         " fields, fewer than the " + std::to_string(needed) +
                                         " the columns need");
        const auto number = [&](std::size_t column) {
            const std::optional<double> value = Number(fields[column]);
            if (!value)
                throw MeasuredImpedanceError(where + ": \"" + fields[column] +
                                             "\" is not a number");
            return *value;
        };
        const double frequency = number(columns->Frequency);
        if (!curve.Frequencies.empty() && !(frequency > curve.Frequencies.back()))
            throw MeasuredImpedanceError(where + ": the frequency " + fields[columns->Frequency] +
                                         " is not above the one before it");
        const double a = number(columns->First), b = number(columns->Second);
        curve.Frequencies.push_back(frequency);
        curve.Impedances.push_back(columns->Polar ? std::polar(a, b * DegreesToRadians)
                                                  : std::complex<double>(a, b));
    }
    if (curve.Frequencies.size() < 3)
        throw MeasuredImpedanceError("the measurement holds " +
                                     std::to_string(curve.Frequencies.size()) +
                                     " points; a curve needs at least 3");
    return curve;
}

} // namespace format
