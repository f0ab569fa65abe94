// Fuzzes the measured-curve reader and the peak finder that reads its curves.
#include "fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <formats/measured_impedance.h>
#include <formats/resonances.h>
#include <string>

// Reads the input as a measured curve and, when the reader accepts it, checks the points and
// searches them for peaks and dips. The finder relies on what is checked first: equal counts,
// enough points, rising frequencies and finite values. A refusal must carry a message, and
// warnings are checked either way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The choosing byte stays part of the text. A text starting with "0" (48) asks for no form,
    // "1" (49) for RealImaginary and "2" (50) for MagnitudePhase.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte, when there is one, chooses the form asked for.
    const std::optional<format::MeasuredForm> form =
        size == 0 || data[0] % 3 == 0 ? std::nullopt
        : data[0] % 3 == 1            ? std::optional(format::MeasuredForm::RealImaginary)
                                      : std::optional(format::MeasuredForm::MagnitudePhase);
    format::ImportWarnings warnings;
    try {
        const format::MeasuredCurve curve =
            format::ReadMeasuredCurve(text, "measured.csv", warnings, form);
        const std::vector<double>& f = curve.Frequencies;
        FUZZ_CHECK(f.size() == curve.Impedances.size(), "a frequency without its impedance");
        FUZZ_CHECK(f.size() >= format::MinMeasuredPoints, "too few points read");
        // With greater_equal the search finds a neighbour that is equal as well as one that falls,
        // so 100, 100 fails just as 200, 100 does.
        FUZZ_CHECK(std::adjacent_find(f.begin(), f.end(), std::greater_equal<double>()) == f.end(),
                   "frequencies that do not rise");
        for (std::size_t i = 0; i < f.size(); ++i)
            FUZZ_CHECK(f[i] >= 0 && std::isfinite(f[i]) &&
                           std::isfinite(curve.Impedances[i].real()) &&
                           std::isfinite(curve.Impedances[i].imag()),
                       "a point that is not finite");
        format::ResonanceOptions options;
        options.Measured = true;
        options.Minima = true;
        for (const format::Resonance& r : format::FindResonances(f, curve.Impedances, options))
            FUZZ_CHECK(f.front() <= r.Frequency && r.Frequency <= f.back(),
                       "a resonance outside the curve");
    } catch (const format::MeasuredCurveError& error) {
        FUZZ_CHECK(*error.what() != '\0', "a refusal without a message");
    }
    // The list is declared outside the try, so warnings gathered before a refusal are checked too.
    // Line number 0 is allowed here.
    for (const format::ImportWarning& warning : warnings)
        FUZZ_CHECK(warning.LineNumber >= 0 && !warning.Reason.empty(),
                   "a warning without its reason");
    return 0;
}
