// The CSV texts written by vum-impedance; numbers always with "." as decimal separator.
#pragma once

#include "impedance_peaks.h"

#include <ostream>
#include <vector>
#include <vum/vum.h>

// Header "frequency,real,imaginary,magnitude", then one line per point of the curve.
void WriteImpedanceCsv(std::ostream& out, const std::vector<VUMTriple>& curve);

// Header "frequency,magnitude", then one line per peak.
void WritePeaksCsv(std::ostream& out, const std::vector<ImpedancePeak>& peaks);
