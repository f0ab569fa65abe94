// Reading measured impedance curves: every delimiter and form, headers and their units, and the
// lines skipped or refused.
#include <cmath>
#include <complex>
#include <formats/measured_impedance.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace format {
namespace {

using Complex = std::complex<double>;
// The arc cosine of -1 is pi. It turns the radians of std::arg into the degrees written to the
// test files.
const double Pi = std::acos(-1.0);

// A small curve with both signs of the phase and values in the range of a real bore.
const std::vector<double> Frequencies = {80.5, 160.25, 240, 320.125};
// Entry i belongs to entry i of Frequencies, so both lists must keep the same length. The negative
// imaginary parts give negative phases, about -1.6 degrees for the second point.
const std::vector<Complex> Impedances = {
    {1.25e6, 3.5e6}, {8.75e6, -2.5e5}, {4.0e5, -1.5e6}, {2.25e7, 1.0e6}};

// One way of writing the same curve. The test cases fill the members by position, so their order
// matters.
struct Writing
{
    const char* Delimiter;
    bool DecimalComma;
    bool Header;
    MeasuredForm Form;
};

std::string Number(double value, bool decimalComma)
{
    std::ostringstream out;
    // With 17 significant digits a double can be read back to exactly the same value, so
    // differences found later do not come from the writing.
    out.precision(17);
    out << value;
    std::string text = out.str();
    if (decimalComma)
        for (char& c : text)
            c = c == '.' ? ',' : c;
    return text;
}

std::string Written(const Writing& w)
{
    const bool parts = w.Form == MeasuredForm::RealImaginary;
    std::string text;
    // The names in the header are what tells the reader the form. With a blank as delimiter,
    // "Frequency (Hz)" and "Re Z" fall into several words, so the header line has more pieces than
    // the three columns below it.
    if (w.Header)
        text += std::string("Frequency (Hz)") + w.Delimiter + (parts ? "Re Z" : "|Z|") +
                w.Delimiter + (parts ? "Im Z" : "Phase (deg)") + "\n";
    for (std::size_t i = 0; i < Frequencies.size(); ++i) {
        const Complex z = Impedances[i];
        const double a = parts ? z.real() : std::abs(z);
        // The phase is written in degrees. Files without a header carry no unit, so those cases
        // also require the reader to take a bare phase as degrees.
        const double b = parts ? z.imag() : std::arg(z) * 180 / Pi;
        text += Number(Frequencies[i], w.DecimalComma) + w.Delimiter + Number(a, w.DecimalComma) +
                w.Delimiter + Number(b, w.DecimalComma) + "\n";
    }
    return text;
}

void ExpectCurve(const MeasuredCurve& curve, const std::string& what)
{
    // A failed ASSERT leaves only this function, which keeps the loop from indexing a shorter
    // curve. The calling test goes on.
    ASSERT_EQ(curve.Frequencies.size(), Frequencies.size()) << what;
    for (std::size_t i = 0; i < Frequencies.size(); ++i) {
        EXPECT_DOUBLE_EQ(curve.Frequencies[i], Frequencies[i]) << what;
        // The distance in the complex plane is compared relative to the size of the value, because
        // going through magnitude and phase costs a few rounding errors in both parts.
        EXPECT_NEAR(std::abs(curve.Impedances[i] - Impedances[i]), 0,
                    1e-12 * std::abs(Impedances[i]))
            << what << ", point " << i;
    }
}

TEST(MeasuredCurve, EveryDelimiterAndFormWithAndWithoutHeaderReadsTheSameCurve)
{
    // A decimal comma is never combined with the comma as delimiter, since "80,5,1" could not be
    // split in one certain way.
    const Writing cases[] = {
        {",", false, true, MeasuredForm::RealImaginary},
        {",", false, false, MeasuredForm::RealImaginary},
        {";", false, true, MeasuredForm::MagnitudePhase},
        {";", true, true, MeasuredForm::RealImaginary}, // a European spreadsheet
        {";", true, false, MeasuredForm::MagnitudePhase},
        {"\t", false, true, MeasuredForm::MagnitudePhase},
        {"\t", true, false, MeasuredForm::RealImaginary},
        {" ", false, true, MeasuredForm::RealImaginary},
        {"   ", true, false, MeasuredForm::MagnitudePhase},
        {" \t ", false, true, MeasuredForm::MagnitudePhase},
    };
    for (const Writing& w : cases) {
        const std::string text = Written(w);
        ImportWarnings warnings;
        // Without a header the form is the one asked for.
        const MeasuredCurve curve = ReadMeasuredCurve(
            text, "m.csv", warnings, w.Header ? std::nullopt : std::optional(w.Form));
        ExpectCurve(curve, text);
        EXPECT_EQ(curve.Form, w.Form) << text;
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // warning, so front() is not called on an empty list.
        EXPECT_TRUE(warnings.empty()) << text << warnings.front().Reason;
    }
}

TEST(MeasuredCurve, WithoutHeaderOrFormTheColumnsAreRealAndImaginaryAndItSaysSo)
{
    ImportWarnings warnings;
    const MeasuredCurve curve = ReadMeasuredCurve(
        Written({",", false, false, MeasuredForm::RealImaginary}), "m.csv", warnings);
    ExpectCurve(curve, "no header");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].LineNumber, 0);
    EXPECT_NE(warnings[0].Reason.find("real and imaginary"), std::string::npos);
}

TEST(MeasuredCurve, TheHeaderChoosesColumnsFormAndUnits)
{
    // Each text has three points because a shorter curve is refused, and only the first one is
    // compared. 3 + 4j has magnitude 5 and phase 53.13 degrees or 0.927 radians, so 5000 kOhm and
    // 5e6 without a unit are the same magnitude.
    struct Case
    {
        const char* Text;
        MeasuredForm Form;
    };
    // The same first point, 1 kHz and 3 + 4j MOhm, however the header puts it.
    const Case cases[] = {
        {"f,re,im\n1000,3e6,4e6\n1001,1,1\n1002,1,1\n", MeasuredForm::RealImaginary},
        {"freq [kHz];Re (MOhm);Im (MOhm)\n1;3;4\n1,001;1;1\n1,002;1;1\n",
         MeasuredForm::RealImaginary},
        {"Im Z\tRe Z\tFrequency\n4e6\t3e6\t1000\n1\t1\t1001\n1\t1\t1002\n",
         MeasuredForm::RealImaginary},
        // The program's own export: both forms given, the parts are read.
        {"frequency,real,imaginary,magnitude,phase\n1000,3e6,4e6,0,0\n1001,1,1,1,1\n"
         "1002,1,1,1,1\n",
         MeasuredForm::RealImaginary},
        {"Hz,abs(Z) kOhm,arg(Z) rad\n1000,5000,0.92729521800161219\n1001,1,1\n1002,1,1\n",
         MeasuredForm::MagnitudePhase},
        {"Frequency [Hz] Re Z (MOhm) Im Z (MOhm)\n1000 3 4\n1001 1 1\n1002 1 1\n",
         MeasuredForm::RealImaginary},
        {"# comment\n% another\nFrequency |Z| Phase\n\n1000 5e6 53.130102354155978\n1001 1 1\n"
         "1002 1 1\n",
         MeasuredForm::MagnitudePhase},
    };
    for (const Case& c : cases) {
        ImportWarnings warnings;
        const MeasuredCurve curve = ReadMeasuredCurve(c.Text, "m.csv", warnings);
        ASSERT_EQ(curve.Frequencies.size(), 3u) << c.Text;
        EXPECT_DOUBLE_EQ(curve.Frequencies[0], 1000) << c.Text;
        // All units must have been converted to Ohm by now: 3 under a MOhm header gives 3e6, as
        // does the cosine of the phase times 5000 kOhm.
        EXPECT_NEAR(curve.Impedances[0].real(), 3e6, 1e-6) << c.Text;
        EXPECT_NEAR(curve.Impedances[0].imag(), 4e6, 1e-6) << c.Text;
        EXPECT_EQ(curve.Form, c.Form) << c.Text;
        EXPECT_TRUE(warnings.empty()) << c.Text << warnings.front().Reason;
    }
}

TEST(MeasuredCurve, DoubtfulLinesAreSkippedEachWithItsLineAndReason)
{
    // The byte order mark stands before the title and adds no line. The title is not taken for the
    // header, but it is reported as skipped, and a line of text between the data does not end the
    // curve.
    const std::string text = "\xEF\xBB\xBF"
                             "Measured trumpet\n" // 1: a title before the header
                             "f,re,im\n"          // 2
                             "100,1,2\n"          // 3
                             "110,nan,2\n"        // 4
                             "120,1\n"            // 5
                             "130,x,2\n"          // 6
                             "140,1,2\n"          // 7
                             "140,5,6\n"          // 8: repeats 140 Hz
                             "end of data\n"      // 9
                             "150,1,2\n"          // 10
                             "160,inf,2\n"        // 11
                             "170,1,2\n";         // 12
    ImportWarnings warnings;
    const MeasuredCurve curve = ReadMeasuredCurve(text, "m.csv", warnings);
    EXPECT_EQ(curve.Frequencies, (std::vector<double>{100, 140, 150, 170}));
    EXPECT_EQ(curve.Impedances[1], Complex(1, 2)); // the first of the repeated frequency
    std::vector<int> lines;
    for (const ImportWarning& w : warnings) {
        lines.push_back(w.LineNumber);
        // Searching backwards from position 0 can match only at the very start, so the reason has
        // to begin with this text.
        EXPECT_EQ(w.Reason.rfind("skipped: ", 0), 0u) << w.Reason;
        EXPECT_EQ(w.File, "m.csv");
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 4, 5, 6, 8, 9, 11}));
    EXPECT_NE(warnings[4].Reason.find("line 7"), std::string::npos) << warnings[4].Reason;
}

TEST(MeasuredCurve, ValuesOutOfRangeAreSkippedEachWithItsLine)
{
    struct Case
    {
        const char* Text;
        std::vector<double> Frequencies;
        std::vector<int> Lines;
    };
    // Three good points remain in each case, so that the curve is not refused as too short. The
    // negative frequency and the negative magnitude are dropped. 1e306 is still a valid double,
    // but times 1000 for kHz it exceeds the largest one, about 1.8e308.
    const Case cases[] = {
        {"f mag phase\n-5 1 0\n10 1 0\n20 -1 0\n30 1 0\n40 1 0\n", {10, 30, 40}, {2, 4}},
        // The header's unit would take the number beyond the range of numbers.
        {"f (kHz),re,im\n1,1,0\n1e306,1,0\n2,1,0\n3,1,0\n", {1000, 2000, 3000}, {3}},
    };
    for (const Case& c : cases) {
        ImportWarnings warnings;
        const MeasuredCurve curve = ReadMeasuredCurve(c.Text, "m.txt", warnings);
        EXPECT_EQ(curve.Frequencies, c.Frequencies) << c.Text;
        std::vector<int> lines;
        for (const ImportWarning& w : warnings)
            lines.push_back(w.LineNumber);
        EXPECT_EQ(lines, c.Lines) << c.Text;
    }
}

TEST(MeasuredCurve, AFallingFileIsReadInReverseWithAWarning)
{
    ImportWarnings warnings;
    // The form is passed in because the text has no header. Otherwise the warning about assumed
    // columns would come on top of the one expected here.
    const MeasuredCurve curve = ReadMeasuredCurve("300,3,0\n200,2,0\n100,1,0\n", "m.csv", warnings,
                                                  MeasuredForm::RealImaginary);
    EXPECT_EQ(curve.Frequencies, (std::vector<double>{100, 200, 300}));
    // The impedances are turned round together with the frequencies: the value 1 still belongs to
    // 100 Hz.
    EXPECT_EQ(curve.Impedances.front(), Complex(1, 0));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Reason.find("reverse"), std::string::npos);
}

TEST(MeasuredCurve, AFormAskedForThatTheHeaderContradictsIsWarnedOf)
{
    ImportWarnings warnings;
    const MeasuredCurve curve = ReadMeasuredCurve("f,re,im\n1,1,0\n2,1,0\n3,1,0\n", "m.csv",
                                                  warnings, MeasuredForm::MagnitudePhase);
    EXPECT_EQ(curve.Form, MeasuredForm::RealImaginary);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].LineNumber, 1);
}

TEST(MeasuredCurve, FilesThatGiveNoCurveAreRefusedWithTheReason)
{
    struct Case
    {
        const char* Text;
        const char* Reason;
    };
    // A header or plain words alone count as no data. In the fifth text the frequencies rise from
    // 1 to 3, fall to 2 and rise again, so the file is neither rising nor falling throughout, and
    // the message names the two lines where the order breaks. A magnitude in dB is refused and not
    // converted.
    const Case cases[] = {
        {"", "no line"},
        {"f,re,im\n", "no line"},
        {"just words\nand more\n", "no line"},
        {"f,re,im\n1,1,0\n2,1,0\n", "fewer than the 3"},
        {"f,re,im\n1,1,0\n3,1,0\n2,1,0\n4,1,0\n", "line 4 falls below line 3"},
        {"f,mag (dB),phase\n1,1,0\n2,1,0\n3,1,0\n", "dB"},
    };
    for (const Case& c : cases) {
        ImportWarnings warnings;
        try {
            ReadMeasuredCurve(c.Text, "m.csv", warnings);
            // Reached only when no exception was thrown. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.Text;
        } catch (const MeasuredCurveError& error) {
            // Only a telling part of the message is compared, so its wording may change around it.
            // The quoted file name must appear in every refusal.
            EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("\"m.csv\""), std::string::npos);
        }
    }
}

TEST(MeasuredCurve, AFileThatCannotBeOpenedIsRefusedWithTheSystemsReason)
{
    ImportWarnings warnings;
    try {
        ReadMeasuredCurveFile("/nonexistent/measured.csv", warnings);
        ADD_FAILURE() << "read";
    } catch (const MeasuredCurveError& error) {
        EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos)
            << error.what();
    }
    // On Linux a directory can be opened for reading although it yields no bytes, so a successful
    // open alone is not enough. Only the type of the error is checked here, not its text.
    EXPECT_THROW(ReadMeasuredCurveFile("/", warnings), MeasuredCurveError);
}

TEST(MeasuredCurve, FormsAreNamedAsTheCommandLineNamesThem)
{
    EXPECT_EQ(MeasuredFormNamed("re-im"), MeasuredForm::RealImaginary);
    EXPECT_EQ(MeasuredFormNamed("mag-phase"), MeasuredForm::MagnitudePhase);
    // An unknown name gives an empty result and not a default form, which leaves the reaction to
    // the caller.
    EXPECT_EQ(MeasuredFormNamed("polar"), std::nullopt);
}

} // namespace
} // namespace format
