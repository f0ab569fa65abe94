// The parallel frequency loop.
#include "calculation/frequency_sweep.h"

#include "base/error.h"
#include "base/text.h"
#include "calculation/thread_count.h"
#include "engine/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vum {
namespace {

// Element-frequencies of a calculation, a multimodal one weighted by its matrices' cost.
double WorkOf(const engine::Network& network, std::size_t frequencies)
{
    std::size_t items = 0;
    for (const engine::Chain& chain : network.chains)
        items += chain.items.size();
    const double modes = network.settings.modes;
    return double(std::max<std::size_t>(items, 1)) * double(frequencies) * modes * modes * modes;
}

class Sweep
{
public:
    Sweep(const engine::Network& network, const std::vector<double>& list, unsigned threads)
        : solver(network), frequencies(list), points(list.size())
    {
        solver.PlanBand(frequencies.front(), frequencies.back(), frequencies.size());
        preparing = solver.BandProgress() < 1;
        const std::size_t batches =
            (frequencies.size() + solver.BatchSize() - 1) / solver.BatchSize();
        threadCount = CalculationThreads(threads, WorkOf(network, frequencies.size()), batches);
    }

    std::vector<VUMTriple> Run(VUMProgressFunction progress, const std::string& subject)
    {
        // The first report, at 0, comes once the circuit has been read: from then on changes
        // to the elements no longer reach this calculation, which callers may wait for.
        if (progress && !Report(progress, subject, 0, 0.0))
            throw Error("The calculation was cancelled.");
        std::vector<std::thread> helpers;
        running = threadCount;
        try {
            for (std::size_t t = 1; t < threadCount; ++t)
                helpers.emplace_back([this] { Work({}); });
        } catch (...) {
            // A thread could not be started: stop and join the others before the error leaves.
            stop = true;
            for (std::thread& helper : helpers)
                helper.join();
            throw;
        }
        // The calling thread computes too, and reports between its batches.
        Work([&] { Look(progress, subject); });
        WatchTheOthers(progress, subject);
        for (std::thread& helper : helpers)
            helper.join();
        if (!failure.empty())
            throw Error(failure);
        if (cancelled)
            throw Error("The calculation was cancelled.");
        return std::move(points);
    }

private:
    // Takes the frequencies in the batches the solver computes at once (a vectorised block of
    // plane-wave frequencies, or one multimodal frequency); between (may be empty) is called
    // after each, and before each node of the band's preparation.
    void Work(const std::function<void()>& between)
    {
        try {
            const auto workspace = solver.MakeWorkspace();
            solver.PrepareBand(*workspace, stop, between);
            const std::size_t batch = solver.BatchSize();
            std::vector<std::complex<double>> impedances(batch);
            const std::size_t count = frequencies.size();
            for (std::size_t start = next.fetch_add(batch); start < count && !stop;
                 start = next.fetch_add(batch)) {
                const std::size_t n = std::min(batch, count - start);
                const double* batchFrequencies = frequencies.data() + start;
                solver.InputImpedances(batchFrequencies, n, impedances.data(), *workspace);
                for (std::size_t i = 0; i < n; ++i) {
                    const std::complex<double> z = impedances[i];
                    if (std::isnan(z.real()) || std::isnan(z.imag()))
                        throw Error("The impedance at " +
                                    text::FormatNumber(batchFrequencies[i]) +
                                    " Hz could not be computed (not a number).");
                    points[start + i] = VUMTriple{batchFrequencies[i], z.real(), z.imag()};
                }
                done += n;
                if (between)
                    between();
            }
        } catch (const std::exception& error) {
            Fail(error.what());
        } catch (...) {
            Fail("The calculation failed for an unknown reason.");
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        changed.notify_one();
    }

    void Fail(const std::string& message)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (failure.empty())
            failure = message;
        stop = true;
    }

    // Once the calling thread's own share is done: reports until the other threads have ended.
    // They wake it only when they end; it looks at their count every few milliseconds, so that
    // a short calculation is not interrupted a hundred times on cores it needs.
    void WatchTheOthers(VUMProgressFunction progress, const std::string& subject)
    {
        constexpr auto lookInterval = std::chrono::milliseconds(10);
        for (;;) {
            bool finished = false;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait_for(lock, lookInterval, [&] { return running == 0; });
                finished = running == 0;
            }
            Look(progress, subject);
            if (finished)
                return;
        }
    }

    // Reports each further percent mark once (so no step is skipped however fast the threads
    // are), and the exact fraction when a slow frequency has kept the percentage still for a
    // while. A false answer stops every thread.
    void Look(VUMProgressFunction progress, const std::string& subject)
    {
        constexpr auto slowInterval = std::chrono::milliseconds(200);
        if (!progress || stop)
            return;
        const std::size_t computed = done;
        const double fraction = Fraction(computed);
        const auto percent = static_cast<std::size_t>(fraction * 100);
        if (percent > reported) {
            while (!cancelled && reported < percent) {
                ++reported;
                cancelled = !Report(progress, subject, computed, reported / 100.0);
            }
            reported = percent;
            lastReport = Clock::now();
        } else if (Clock::now() - lastReport >= slowInterval) {
            cancelled = !Report(progress, subject, computed, fraction);
            lastReport = Clock::now();
        }
        if (cancelled)
            stop = true;
    }

    // A multimodal sweep first prepares its band (the solver's tables), which on the benchmark
    // trumpet (tests/support/engine_bores.h) takes 60 to 80 % of the time: it counts for that
    // share of the progress.
    double Fraction(std::size_t computed) const
    {
        constexpr double PreparationShare = 0.7;
        if (computed == frequencies.size())
            return 1;
        const double share = static_cast<double>(computed) / frequencies.size();
        if (!preparing)
            return share;
        return PreparationShare * solver.BandProgress() + (1 - PreparationShare) * share;
    }

    bool Report(VUMProgressFunction progress, const std::string& subject, std::size_t computed,
                double fraction) const
    {
        const std::string message = subject + " (" + std::to_string(computed) + " of " +
                                    std::to_string(frequencies.size()) + " frequencies)";
        return progress(fraction, message.c_str());
    }

    using Clock = std::chrono::steady_clock;

    engine::Solver solver;
    bool preparing = false;
    const std::vector<double>& frequencies;
    std::size_t threadCount = 1;
    std::vector<VUMTriple> points;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t running = 0; // guarded by mutex
    std::string failure;     // guarded by mutex
    // The calling thread's reporting.
    std::size_t reported = 0;
    Clock::time_point lastReport = Clock::now();
    bool cancelled = false;
};

} // namespace

std::vector<VUMTriple> SweepFrequencies(const engine::Network& network, const FrequencyRange& range,
                                        VUMProgressFunction progress, const std::string& subject,
                                        unsigned threads)
{
    return SweepFrequencies(network, range.Frequencies(), progress, subject, threads);
}

std::vector<VUMTriple> SweepFrequencies(const engine::Network& network,
                                        const std::vector<double>& frequencies,
                                        VUMProgressFunction progress, const std::string& subject,
                                        unsigned threads)
{
    return Sweep(network, frequencies, threads).Run(progress, subject);
}

} // namespace vum
