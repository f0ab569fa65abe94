// The whole vum-impedance process on the trumpet bore list of examples/, 20–4000 Hz at 1 Hz
// (3,981 frequencies): start-up, reading, calculation and writing, as a user runs it. Reports
// the wall time per run and, per run, the process's CPU time and peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the program once; its resource use, or false when it failed. Spawned as a shell would
// start it: copying this process's page tables with fork is not the program's cost.
bool RunOnce(rusage& usage)
{
    const char* arguments[] = {KALVORI_VUM_IMPEDANCE, "--fmin", "20", "--fmax", "4000", "--fstep",
                               "1", "-o", "/dev/null", KALVORI_TRUMPET_BORE_LIST, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, KALVORI_VUM_IMPEDANCE, nullptr, nullptr,
                    const_cast<char* const*>(arguments), environ) != 0)
        return false;
    int status = 0;
    return wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

void VumImpedanceTrumpet(benchmark::State& state)
{
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        rusage usage{};
        if (!RunOnce(usage)) {
            state.SkipWithError("vum-impedance failed");
            return;
        }
        cpu += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        peak = std::max(peak, double(usage.ru_maxrss) / 1024);
    }
    state.counters["process_cpu_ms"] = 1000 * cpu / double(state.iterations());
    state.counters["peak_memory_MB"] = peak;
}

BENCHMARK(VumImpedanceTrumpet)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
