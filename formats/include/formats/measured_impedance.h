// Measured input impedance curves: CSV or text files of frequency with real and imaginary parts,
// or with magnitude and phase, as impedance heads and spreadsheets write them.
#pragma once

#include <complex>
#include <formats/import_warnings.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace format {

enum class MeasuredForm {
    RealImaginary,  // Re Z and Im Z, acoustic ohms
    MagnitudePhase, // |Z| in acoustic ohms and the phase of Z in degrees
};

struct MeasuredCurve
{
    std::vector<double> Frequencies;                 // Hz, rising
    std::vector<std::complex<double>> Impedances;    // acoustic ohms (Pa s/m^3)
    MeasuredForm Form = MeasuredForm::RealImaginary; // the form the file was read in
};

// A file that gives no curve; the message names the file and says why.
class MeasuredCurveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The fewest points a curve is read with: a peak needs a point on each side.
constexpr std::size_t MinMeasuredPoints = 3;

// Reads the curve. Lines starting with '#' or '%' and blank lines are comments. The columns are
// separated by tabs, semicolons, commas or blanks, whichever splits the lines into numbers; with
// any but commas a decimal comma is read as a point (European spreadsheets). A first line that
// is not numbers is the header: it names the columns (frequency "f", "freq", "Hz"; "re"/"real"
// and "im"/"imag"; "mag"/"abs"/"|Z|" and "phase"/"arg"/"deg", "rad" for radians) and may give
// units ("kHz", "kOhm", "MOhm") that scale them. The form is the header's; without one, form,
// else Re/Im with a warning. Without a header the first three columns are read.
// Lines that are not numbers, values that are not finite, negative frequencies or magnitudes
// and repeated frequencies are skipped with a warning; falling frequencies refuse the file,
// unless all of them fall, which is read in reverse with a warning. Fewer than
// MinMeasuredPoints points refuse it as well. Warnings go to warnings under fileName.
MeasuredCurve ReadMeasuredCurve(std::string_view text, const std::string& fileName,
                                ImportWarnings& warnings,
                                std::optional<MeasuredForm> form = std::nullopt);

// The same for a file on disk, read with OpenDiskFile (so at most MaxInputFileSize bytes).
MeasuredCurve ReadMeasuredCurveFile(const std::string& fileName, ImportWarnings& warnings,
                                    std::optional<MeasuredForm> form = std::nullopt);

// "re-im" and "mag-phase", as the command line and Python name the forms; nullopt otherwise.
std::optional<MeasuredForm> MeasuredFormNamed(std::string_view name);

} // namespace format
