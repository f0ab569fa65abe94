// A measured input impedance read from a CSV text: a frequency column with the real and
// imaginary parts, or with the magnitude and the phase in degrees; the delimiter (",", ";", a
// tab or spaces) and a header line found from the text itself.
#pragma once

#include <complex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace format {

struct MeasuredImpedance
{
    std::vector<double> Frequencies;               // Hz, increasing
    std::vector<std::complex<double>> Impedances; // acoustic ohms, as measured
};

class MeasuredImpedanceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lines of numbers in one delimiter; blank lines and lines starting with "#" are skipped. A
// first line that is not numbers is a header: its names choose the columns ("frequency" or
// "f"; "real"/"re" with "imaginary"/"imag"/"im", or "magnitude"/"mag"/"abs" with
// "phase"/"arg"), as vum-impedance's own CSV names them. Without a header the columns are
// frequency, real and imaginary parts. Throws MeasuredImpedanceError naming the line for a
// field that is not a number, a line short of the columns, frequencies that do not increase,
// and a text of fewer than three points.
MeasuredImpedance ReadMeasuredImpedance(std::string_view text);

} // namespace format
