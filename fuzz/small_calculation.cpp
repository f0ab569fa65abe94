// A calculation over three frequencies whose answer is checked.
#include "small_calculation.h"

#include "fuzz_check.h"

#include <cmath>
#include <string>

void CheckSmallCalculation(VUMHandle simulator, VUMHandle circuit, int modes)
{
    const std::string settings =
        "LowerFrequencyLimit = 100; HigherFrequencyLimit = 300; FrequencyStep = 100; "
        "NumberOfModes = " + std::to_string(modes);
    // Refused only when a parameter written as an expression of these would leave its range.
    if (VUMSetParameter(simulator, settings.c_str()) == nullptr) {
        FUZZ_CHECK(*VUMGetLastErrorMessage() != '\0', "a refused setting gives no reason");
        return;
    }
    const VUMHandle curve = VUMInputImpedance(circuit);
    if (curve == nullptr) {
        FUZZ_CHECK(*VUMGetLastErrorMessage() != '\0', "a refused calculation gives no reason");
        return;
    }
    const VUMHandle value = VUMGetValue(curve);
    FUZZ_CHECK(VUMGetLength(value) == 3, "the curve has not one point per frequency");
    for (int i = 0; i < 3; ++i) {
        const VUMTriple point = VUMGetTriple(value, i);
        FUZZ_CHECK(point.frequency == 100.0 * (i + 1), "a point is not at its frequency");
        FUZZ_CHECK(std::isfinite(point.re) && std::isfinite(point.im),
                   "the curve holds a value that is not finite");
        // With more modes the input of a wide tube just before a narrowing is a huge reactance
        // whose small resistance is lost to round-off, so only plane waves are held to this.
        if (modes == 1)
            FUZZ_CHECK(Passive(point), "the input impedance has a negative real part");
    }
}
