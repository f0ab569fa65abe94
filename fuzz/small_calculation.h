// A calculation over three frequencies whose answer is checked, for the fuzz targets that build
// instruments: whatever was built, the library refuses it with a reason or gives a curve that a
// passive network can have.
#pragma once

#include <vum/vum.h>

// Sets the range to 100, 200 and 300 Hz and the mode count to modes, then calculates; does not
// calculate when the library refuses these settings.
void CheckSmallCalculation(VUMHandle simulator, VUMHandle circuit, int modes);
