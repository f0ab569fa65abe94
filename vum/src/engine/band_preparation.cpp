// The band's preparation: the queue of table nodes the sweep's threads share, and the memory
// budget of the tables.
#include "engine/band_preparation.h"

#include <algorithm>
#include <chrono>

namespace vum::engine {
namespace {

constexpr int FirstNodes = 17;
// All tables together, in complex entries: 256 MB. The benchmark trumpet
// (tests/support/engine_bores.h) takes 22 MB at N = 32; a long network at many modes would take
// gigabytes.
constexpr Eigen::Index EntryBudget = (Eigen::Index(256) << 20) / 16;

} // namespace

// A node integrates a duct's scattering matrix, one and a half to three times the work of the
// duct at one frequency (twice the products per stage, more steps): a table of more nodes than
// two thirds of the sweep's frequencies would not pay.
BandPreparation::BandPreparation(const std::vector<Source>& sources, double lowOmega,
                                 double highOmega, std::size_t count, double tolerance)
    : tolerance(tolerance), maximumNodes(int(count * 2 / 3))
{
    for (const Source& source : sources) {
        entries.push_back({BandInterpolant(lowOmega, highOmega, source.delay, FirstNodes)});
        sizes.push_back(source.entries);
    }
    for (int i = 0; i < int(entries.size()); ++i) {
        if (FirstNodes > maximumNodes || !Reserve(i, FirstNodes))
            entries[i].done = true;
        else
            Queue(i);
    }
    unfinished =
        int(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.done; }));
    complete = unfinished == 0;
}

void BandPreparation::Queue(int entry)
{
    Entry& e = entries[entry];
    for (int node = 0; node < e.table.NodeCount(); ++node) {
        if (!e.table.Known(node)) {
            tasks.push_back({entry, node});
            ++e.pending;
        }
    }
}

void BandPreparation::Build(const Compute& compute, const std::atomic<bool>& stop)
{
    std::unique_lock<std::mutex> lock(mutex);
    while (unfinished > 0 && !stop) {
        if (tasks.empty()) {
            // Another thread is finishing the last nodes of a round; the stop is looked at now
            // and then, since nobody wakes this thread for it.
            changed.wait_for(lock, std::chrono::milliseconds(10));
            continue;
        }
        const Task task = tasks.front();
        tasks.pop_front();
        Entry& e = entries[task.entry];
        const double omega = e.table.NodeOmega(task.node);
        lock.unlock();
        const Eigen::MatrixXcd& value = compute(task.entry, omega);
        lock.lock();
        if (value.allFinite())
            e.table.SetValue(task.node, value);
        else
            e.failed = true; // computed at each frequency then, where the failure is reported
        ++computed;
        if (--e.pending == 0)
            Complete(task.entry);
    }
}

void BandPreparation::Complete(int entry)
{
    Entry& e = entries[entry];
    if (!e.failed && e.table.Converged(tolerance)) {
        e.usable = true;
    } else if (!e.failed && 2 * e.table.NodeCount() - 1 <= maximumNodes &&
               Reserve(entry, e.table.NodeCount() - 1)) {
        e.table.Refine();
        Queue(entry);
        changed.notify_all();
        return;
    }
    e.done = true;
    if (--unfinished == 0) {
        complete = true;
        changed.notify_all();
    }
}

bool BandPreparation::Reserve(int entry, int nodes)
{
    const Eigen::Index more = nodes * sizes[entry];
    if (reserved + more > EntryBudget)
        return false;
    reserved += more;
    return true;
}

// Each table in its first round is expected to take one refinement, as the ducts of the
// benchmark trumpet (tests/support/engine_bores.h) do.
double BandPreparation::Progress()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (unfinished == 0)
        return 1;
    int remaining = 0;
    for (const Entry& e : entries)
        if (!e.done)
            remaining += e.pending + (e.table.NodeCount() == FirstNodes ? FirstNodes - 1 : 0);
    progress = std::max(progress, double(computed) / (computed + remaining));
    return progress;
}

const BandInterpolant* BandPreparation::Find(int entry, double omega) const
{
    if (!complete)
        return nullptr;
    const Entry& e = entries[entry];
    return e.usable && e.table.Covers(omega) ? &e.table : nullptr;
}

} // namespace vum::engine
