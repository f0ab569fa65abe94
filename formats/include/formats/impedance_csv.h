// The CSV texts of an impedance curve and of its resonances, written by vum-impedance and by the
// program's export; numbers are the shortest text that reads back as the same double, always
// with "." as decimal separator.
#pragma once

#include <complex>
#include <formats/resonances.h>
#include <ostream>
#include <string>
#include <vector>

namespace format {

// A number of these texts: the shortest text that reads back as the same double, "." as
// decimal separator whatever the locale; empty for NaN.
std::string CsvNumber(double value);
// A text as a field: quoted, its quotes doubled, when it holds the separator, a quote or a line
// end.
std::string CsvField(const std::string& text, char separator = ',');

// Header "frequency,real,imaginary,magnitude,phase", then one line per point: hertz, acoustic
// ohms, and the phase of Z in degrees (-180 to 180).
void WriteImpedanceCsv(std::ostream& out, const std::vector<double>& frequencies,
                       const std::vector<std::complex<double>>& impedances);

// Header "frequency,magnitude,q,note,note_cents,ratio,ratio_cents,kind", then one line per
// resonance: hertz, acoustic ohms, Q, the nearest note and its cents, the ratio to the first
// peak and its cents from the nearest whole number, "peak" or "minimum". A value that is not
// known (NaN) is an empty field. The separator is ',' for CSV and '\t' for pasting into a
// spreadsheet.
void WriteResonancesCsv(std::ostream& out, const std::vector<Resonance>& resonances,
                        char separator = ',');

} // namespace format
