// The processors of the process and the threads of a calculation.
#include "calculation/thread_count.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace vum {

unsigned UsableProcessors()
{
    // A set for 8192 processors, not cpu_set_t's fixed 1024, so that larger machines count too.
    constexpr int MostProcessors = 8192;
    cpu_set_t* set = CPU_ALLOC(MostProcessors);
    const std::size_t size = CPU_ALLOC_SIZE(MostProcessors);
    int count = 0;
    if (set && sched_getaffinity(0, size, set) == 0)
        count = CPU_COUNT_S(size, set);
    CPU_FREE(set);
    if (count > 0)
        return unsigned(count);
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t CalculationThreads(unsigned requested, double work, std::size_t batches)
{
    const std::size_t wanted = requested > 0 ? requested : UsableProcessors();
    const double worthIt = std::clamp(work / MinimumShare, 1.0, double(wanted));
    return std::max<std::size_t>(1, std::min(std::size_t(worthIt), batches));
}

} // namespace vum
