// The lips: the one-mass valve opened by the pressure difference.
#include "mass_spring_valve.h"

#include <cmath>
#include <design/lip_player.h>
#include <stdexcept>
#include <string>

namespace design {

std::vector<double> PlayLips(const ReflectionFunction& bore, const LipParameters& lips,
                             const Performance& performance)
{
    // Written as !(value > 0) so that NaN is refused too, since it fails every comparison;
    // infinity needs the second test.
    for (const auto& [value, name] :
         {std::pair{lips.Frequency, "frequency"}, std::pair{lips.Quality, "quality"},
          std::pair{lips.MassPerArea, "mass per area"}, std::pair{lips.Opening, "opening"},
          std::pair{lips.Width, "width"}, std::pair{lips.Density, "density"}})
        if (!(value > 0) || !std::isfinite(value))
            throw std::invalid_argument(std::string("the lips' ") + name + " must be above 0");
    // With +1 a higher mouth pressure opens the valve. The swept area of 0 leaves out the flow of
    // its own motion, and false lets the opening go below 0, where Solve passes no air.
    MassSpringValve valve({+1, lips.Opening, lips.Width, lips.MassPerArea, lips.Frequency,
                           lips.Quality, lips.Density, 0, false},
                          bore.SampleRate);
    return PlayValve(valve, bore, performance);
}

} // namespace design
