// The one lock of FFTW's planner.
#include "fftw_planner.h"

namespace design {

std::mutex& FftwPlannerLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace design
