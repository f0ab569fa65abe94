// Measured input impedance curves read from CSV or text files; see measured_impedance.h.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <formats/measured_impedance.h>
#include <formats/text_input.h>

namespace format {
namespace {

// ReadLine multiplies phases by this, and HeaderColumn scales radians by its inverse, so phases
// are held in degrees in between.
constexpr double RadiansPerDegree = 3.14159265358979323846 / 180;
// The lines looked at to tell the delimiter: enough to outvote a title or a stray line.
constexpr std::size_t DelimiterSample = 20;
constexpr char Blanks = ' '; // a run of blanks and tabs

struct TextLine
{
    // Counts blank and comment lines too, so that warnings give the line's place in the file
    // itself.
    int Number; // from 1
    std::string_view Text;
};

// Blank lines count as comments. The trim comes first, so an indented '#' or '%' is recognised and
// front() is never called on empty text.
bool IsComment(std::string_view line)
{
    const std::string_view text = TrimControl(line);
    return text.empty() || text.front() == '#' || text.front() == '%';
}

// Splits a line into views of it, which stay valid only as long as the line's own text. Blanks and
// the other delimiters differ on empty fields: a run of blanks is one separator, while two
// semicolons in a row enclose an empty field.
std::vector<std::string_view> Fields(std::string_view line, char delimiter)
{
    std::vector<std::string_view> fields;
    if (delimiter == Blanks) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlankOrControl(line[i]))
                ++i;
            const std::size_t start = i;
            while (i < line.size() && !IsBlankOrControl(line[i]))
                ++i;
            // Blanks at the end of the line leave i equal to start, and no field is added.
            if (i > start)
                fields.push_back(line.substr(start, i - start));
        }
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(delimiter, start);
        // Inner empty fields are kept so that later columns hold their places: "1;;3" gives three
        // fields. At the last field end is npos, and substr stops at the end of the line.
        fields.push_back(TrimControl(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // "1;2;" gives "1", "2" and an empty field, which is dropped here; a line of delimiters alone
    // gives no fields.
    while (!fields.empty() && fields.back().empty()) // a delimiter ending the line
        fields.pop_back();
    return fields;
}

// A field as a number: quotes around it and a leading '+' allowed, a decimal comma when the
// delimiter is not a comma. NaN and infinities read as such, for the caller to refuse by name.
std::optional<double> FieldNumber(std::string_view field, bool decimalComma)
{
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = TrimControl(field.substr(1, field.size() - 2));
    // std::from_chars accepts a leading minus but no plus.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    std::string text(field);
    // With ';' as delimiter "1,5" reads as 1.5. A thousands mark is not understood: "1.234,5"
    // becomes "1.234.5", which the test of the end pointer below refuses.
    if (decimalComma)
        std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole field must be used up, so "12Hz" is no number. One beyond a double's range, such
    // as "1e999", sets an error and also gives nothing.
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// Commas inside numbers and commas between fields exclude each other, so the delimiter alone
// settles the question.
bool DecimalComma(char delimiter)
{
    return delimiter != ',';
}

// A line of data: its first field and at least three in all are numbers.
bool IsDataLine(std::string_view line, char delimiter)
{
    const std::vector<std::string_view> fields = Fields(line, delimiter);
    if (fields.empty() || !FieldNumber(fields.front(), DecimalComma(delimiter)))
        return false;
    // Other fields may be text: "100 1 2 good" is still data. The first field is counted among the
    // three.
    return std::count_if(fields.begin(), fields.end(), [&](std::string_view field) {
               return FieldNumber(field, DecimalComma(delimiter)).has_value();
           }) >= 3;
}

// The delimiter that makes the most of the first lines data; ties go to the first of tab,
// semicolon, comma and blanks, so a tab-separated file is not read as blank-separated.
char ChooseDelimiter(const std::vector<TextLine>& lines)
{
    char best = Blanks;
    std::size_t bestCount = 0;
    // The order settles ties because only a greater count replaces the best. "100, 2, 3" is data
    // by commas, but also by blanks, where "100," reads as "100."; the comma is tried first and
    // wins. For "1,5;2,5;3,5" only the semicolon gives three numbers.
    for (const char delimiter : {'\t', ';', ',', Blanks}) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < lines.size() && i < DelimiterSample; ++i)
            count += IsDataLine(lines[i].Text, delimiter);
        if (count > bestCount)
            best = delimiter, bestCount = count;
    }
    return best;
}

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Splits at whatever is not a letter or digit: "re(z) [kohm]" gives "re", "z" and "kohm". A
// separator opens a new word only if the last one has letters, so runs of them leave no empty
// words, and the list keeps at least one entry until the end.
std::vector<std::string> Words(const std::string& lower)
{
    std::vector<std::string> words(1);
    for (const char c : lower) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += c;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

enum class Quantity { Unknown, Frequency, Real, Imaginary, Magnitude, Phase };

struct Column
{
    Quantity What = Quantity::Unknown;
    double Scale = 1; // from the header's unit
    bool Decibels = false;
};

// Looks for whole words, so that the "re" in "pressure" does not make a column real. "Re(Z)
// [kOhm]" becomes Real with a scale of 1000. The first quantity that matches wins.
Column HeaderColumn(std::string_view field)
{
    const std::string lower = Lowercase(field);
    const std::vector<std::string> words = Words(lower);
    // True if any of the names is a word of the field. The names must be in lower case, as the
    // field has been lowered.
    const auto has = [&](std::initializer_list<const char*> names) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return std::find(names.begin(), names.end(), word) != names.end();
        });
    };
    Column column;
    if (has({"f", "freq", "frequency", "hz", "khz"}))
        column.What = Quantity::Frequency;
    else if (has({"re", "real", "resistance"}))
        column.What = Quantity::Real;
    else if (has({"im", "imag", "imaginary", "reactance"}))
        column.What = Quantity::Imaginary;
    else if (has({"mag", "magnitude", "abs", "modulus", "amplitude"}) ||
             lower.find("|z|") != std::string::npos)
        column.What = Quantity::Magnitude;
    else if (has({"phase", "arg", "angle", "deg", "degrees", "rad", "radians"}))
        column.What = Quantity::Phase;
    if (has({"khz"}))
        column.Scale = 1e3;
    else if (has({"kohm"}))
        column.Scale = 1e3;
    else if (has({"mohm", "megohm"}))
        column.Scale = 1e6; // acoustic milliohms are no measurement's unit: M is mega
    else if (column.What == Quantity::Phase && has({"rad", "radians"}))
        column.Scale = 1 / RadiansPerDegree;
    column.Decibels = has({"db"});
    return column;
}

// Which columns hold what, and in which form.
struct Layout
{
    // The defaults serve files without a usable header: the first three columns, with scale 1.
    std::size_t Columns[3] = {0, 1, 2}; // frequency, then Re and Im or |Z| and phase
    Column Kinds[3];
    MeasuredForm Form = MeasuredForm::RealImaginary;
};

// The leftmost column wins if several hold the same quantity.
std::optional<std::size_t> Find(const std::vector<Column>& columns, Quantity what)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].What == what)
            return i;
    return std::nullopt;
}

// A blank-separated header splits names such as "Frequency (Hz)" or "Re Z" into words: a word
// naming no quantity, or the one before it again, belongs to the column before it.
std::vector<Column> MergedWords(const std::vector<Column>& words)
{
    std::vector<Column> columns;
    for (const Column& word : words) {
        if (columns.empty() ||
            (word.What != Quantity::Unknown && word.What != columns.back().What)) {
            columns.push_back(word);
            continue;
        }
        // A unit standing as a word of its own, such as "(kOhm)", passes its scale to the column
        // it follows; a scale of 1 means the word gave none.
        if (word.Scale != 1)
            columns.back().Scale = word.Scale;
        columns.back().Decibels = columns.back().Decibels || word.Decibels;
    }
    return columns;
}

std::string FormText(MeasuredForm form)
{
    return form == MeasuredForm::RealImaginary ? "real and imaginary parts" : "magnitude and phase";
}

// Reads one curve, holding what the steps share: the kept lines, the delimiter and the line number
// of each point. Read is meant to run once per object, since LineNumbers is not cleared. The file
// name and warnings are references that must outlive it.
class CurveReading
{
public:
    CurveReading(const std::string& fileName, ImportWarnings& warnings)
        : FileName(fileName), Warnings(warnings)
    {
    }

    MeasuredCurve Read(std::string_view text, std::optional<MeasuredForm> form)
    {
        // The lines are stored first because the views in TextLine and the fields cut from them
        // point into Kept; it must not change while they are in use.
        Kept = SplitTextLines(SkipByteOrderMark(text));
        std::vector<TextLine> lines;
        int number = 0;
        for (const std::string& line : Kept) {
            ++number;
            if (!IsComment(line))
                lines.push_back({number, line});
        }
        // Chosen before anything is split: the search for data, the header and each point all use
        // it.
        Delimiter = ChooseDelimiter(lines);
        std::size_t first = 0; // the first line of data
        while (first < lines.size() && !IsDataLine(lines[first].Text, Delimiter))
            ++first;
        if (first == lines.size())
            throw Refusal("holds no line of at least three numbers");
        for (std::size_t i = 0; i + 1 < first; ++i)
            Warn(lines[i].Number, "skipped: " + Quoted(std::string(lines[i].Text)) +
                                      " is neither the header nor numbers");
        // The header is compared with the first data line's number of fields, which shows whether
        // blanks have split its names.
        const Layout layout =
            first > 0
                ? HeaderLayout(lines[first - 1], Fields(lines[first].Text, Delimiter).size(), form)
                : PlainLayout(form);
        MeasuredCurve curve;
        curve.Form = layout.Form;
        for (std::size_t i = first; i < lines.size(); ++i)
            ReadLine(lines[i], layout, curve);
        return Checked(std::move(curve));
    }

private:
    MeasuredCurveError Refusal(const std::string& reason) const
    {
        return MeasuredCurveError(Quoted(FileName) + " " + reason + ".");
    }

    void Warn(int line, const std::string& reason) { Warnings.push_back({FileName, line, reason}); }

    Layout PlainLayout(std::optional<MeasuredForm> form)
    {
        Layout layout;
        layout.Form = form.value_or(MeasuredForm::RealImaginary);
        if (!form)
            Warn(0, "no header names the columns: the first three are read as frequency (Hz) "
                    "and the real and imaginary parts (acoustic ohms)");
        return layout;
    }

    Layout HeaderLayout(const TextLine& line, std::size_t dataColumns,
                        std::optional<MeasuredForm> form)
    {
        std::vector<Column> columns;
        for (std::string_view field : Fields(line.Text, Delimiter))
            columns.push_back(HeaderColumn(field));
        // Merging is tried only when the counts differ: a header of single words already matches
        // the data, and merging would drop a column it cannot name.
        if (Delimiter == Blanks && columns.size() != dataColumns)
            columns = MergedWords(columns);
        Layout layout;
        const auto frequency = Find(columns, Quantity::Frequency);
        const auto re = Find(columns, Quantity::Real), im = Find(columns, Quantity::Imaginary);
        const auto magnitude = Find(columns, Quantity::Magnitude);
        const auto phase = Find(columns, Quantity::Phase);
        std::optional<MeasuredForm> named;
        // Real and imaginary parts win if the header names both pairs; half a pair names no form.
        if (re && im)
            named = MeasuredForm::RealImaginary;
        else if (magnitude && phase)
            named = MeasuredForm::MagnitudePhase;
        if (!named) {
            // Here the default columns and scales stand, so units in the header are not applied.
            layout.Form = form.value_or(MeasuredForm::RealImaginary);
            Warn(line.Number, "the header names neither real and imaginary parts nor magnitude "
                              "and phase: the first three columns are read as frequency and " +
                                  FormText(layout.Form));
            return layout;
        }
        // The header wins over the form the caller asked for, and the warning says so.
        if (form && *form != *named)
            Warn(line.Number, "the header names " + FormText(*named) + ": read as such, not as " +
                                  FormText(*form));
        layout.Form = *named;
        const bool parts = *named == MeasuredForm::RealImaginary;
        // Without a named frequency the first column is taken for it. The others may stand in any
        // order: "Im;Re;f" gives columns 2, 1, 0.
        layout.Columns[0] = frequency.value_or(0);
        layout.Columns[1] = parts ? *re : *magnitude;
        layout.Columns[2] = parts ? *im : *phase;
        for (int k = 0; k < 3; ++k)
            if (layout.Columns[k] < columns.size())
                layout.Kinds[k] = columns[layout.Columns[k]];
        if (!parts && layout.Kinds[1].Decibels)
            throw Refusal("gives the magnitude in dB: it is read in acoustic ohms only");
        return layout;
    }

    // Appends one point or skips the line with a warning. All checks come before the first
    // push_back, so the frequencies, impedances and LineNumbers stay equal in length.
    void ReadLine(const TextLine& line, const Layout& layout, MeasuredCurve& curve)
    {
        const std::vector<std::string_view> fields = Fields(line.Text, Delimiter);
        double values[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t column = layout.Columns[k];
            if (column >= fields.size()) {
                Warn(line.Number,
                     "skipped: its column " + std::to_string(column + 1) + " is empty or missing");
                return;
            }
            const std::optional<double> value =
                FieldNumber(fields[column], DecimalComma(Delimiter));
            // Scaled by the header's unit, a number near the largest would overflow.
            if (!value || !std::isfinite(*value * layout.Kinds[k].Scale)) {
                Warn(line.Number, "skipped: " + Quoted(std::string(fields[column])) +
                                      (value ? " is not a finite number" : " is not a number"));
                return;
            }
            values[k] = *value * layout.Kinds[k].Scale;
        }
        const bool polar = layout.Form == MeasuredForm::MagnitudePhase;
        // Must come before std::polar, whose result is undefined for a negative magnitude. Real
        // and imaginary parts may be negative.
        if (values[0] < 0 || (polar && values[1] < 0)) {
            Warn(line.Number, std::string("skipped: the ") +
                                  (values[0] < 0 ? "frequency" : "magnitude") + " is below 0");
            return;
        }
        // Compared only with the last point kept, not the last line read. A frequency that returns
        // later, as in 100, 200, 100, passes here and is refused by Checked.
        if (!curve.Frequencies.empty() && values[0] == curve.Frequencies.back()) {
            Warn(line.Number,
                 "skipped: it repeats the frequency of line " + std::to_string(LineNumbers.back()));
            return;
        }
        // A magnitude of 2 at 90 degrees becomes 0 + 2i, up to rounding.
        const std::complex<double> z = polar ? std::polar(values[1], values[2] * RadiansPerDegree)
                                             : std::complex<double>(values[1], values[2]);
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
            Warn(line.Number, "skipped: its impedance is beyond the range of numbers");
            return;
        }
        curve.Frequencies.push_back(values[0]);
        curve.Impedances.push_back(z);
        LineNumbers.push_back(line.Number);
    }

    // A curve whose frequencies all fall is read rising; one that falls somewhere is refused.
    MeasuredCurve Checked(MeasuredCurve curve)
    {
        std::vector<double>& f = curve.Frequencies;
        // ReadLine has dropped equal neighbours, so a sorted reverse means strictly falling. 300,
        // 200, 100 becomes 100, 200, 300, with the impedances turned alongside to keep the pairs.
        // LineNumbers stays in file order: it is used only in the refusal below, which a reversed
        // curve cannot reach.
        if (f.size() >= 2 && std::is_sorted(f.rbegin(), f.rend())) {
            std::reverse(f.begin(), f.end());
            std::reverse(curve.Impedances.begin(), curve.Impedances.end());
            Warn(0, "the frequencies fall from line to line: read in reverse order");
        }
        const auto fall = std::adjacent_find(f.begin(), f.end(), std::greater<double>());
        if (fall != f.end()) {
            const std::size_t i = std::size_t(fall - f.begin());
            throw Refusal("gives the frequencies out of order: line " +
                          std::to_string(LineNumbers[i + 1]) + " falls below line " +
                          std::to_string(LineNumbers[i]) + "; they must rise");
        }
        // Counts the points that survived the skipping, so a file of many unreadable lines can
        // fail here. An empty curve passes the steps above and is refused here too.
        if (f.size() < MinMeasuredPoints)
            throw Refusal("gives " + std::to_string(f.size()) +
                          (f.size() == 1 ? " point" : " points") + ", fewer than the " +
                          std::to_string(MinMeasuredPoints) + " a curve is read with");
        return curve;
    }

    const std::string& FileName;
    ImportWarnings& Warnings;
    std::vector<std::string> Kept; // the lines, which the views above point into
    char Delimiter = Blanks;
    std::vector<int> LineNumbers; // of each point read
};

} // namespace

// A fresh reader for each call, so no state passes from one file to the next.
MeasuredCurve ReadMeasuredCurve(std::string_view text, const std::string& fileName,
                                ImportWarnings& warnings, std::optional<MeasuredForm> form)
{
    return CurveReading(fileName, warnings).Read(text, form);
}

MeasuredCurve ReadMeasuredCurveFile(const std::string& fileName, ImportWarnings& warnings,
                                    std::optional<MeasuredForm> form)
{
    const std::optional<OpenedFile> file = OpenDiskFile(fileName);
    if (!file)
        throw MeasuredCurveError(Quoted(fileName) +
                                 " cannot be opened or read: " + CannotOpenReason(fileName) + ".");
    // The text is only viewed, so the opened file must stay alive until the reading returns.
    return ReadMeasuredCurve(file->Contents, fileName, warnings, form);
}

// Exact and case-sensitive; an unknown name gives nothing and leaves the refusal to the caller.
std::optional<MeasuredForm> MeasuredFormNamed(std::string_view name)
{
    if (name == "re-im")
        return MeasuredForm::RealImaginary;
    if (name == "mag-phase")
        return MeasuredForm::MagnitudePhase;
    return std::nullopt;
}

} // namespace format
