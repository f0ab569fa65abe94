#include "engine/scattering_tables.h"

#include <algorithm>
#include <chrono>

namespace vum::engine {
namespace {

// The interpolation error allowed, as a share of the integration's tolerance: with a fifth, the
// benchmark trumpet's input impedance moved by 3e-8 relative, with a twentieth by 8e-9 (with a
// fiftieth by 5e-9, for two more refinements).
constexpr double InterpolationShare = 20;
constexpr int FirstNodes = 17;

} // namespace

// A node integrates a duct's scattering matrix, about one and a half times the work of the
// duct at one frequency (twice the products per stage, fewer steps): a table of more nodes
// than two thirds of the sweep's frequencies would not pay.
ScatteringTables::ScatteringTables(const acoustics::ModalRiccati& riccati,
                                   std::vector<acoustics::DuctProfile> ducts, double lowOmega,
                                   double highOmega, std::size_t count, double soundSpeed,
                                   double tolerance)
    : riccati(riccati), profiles(std::move(ducts)), tolerance(tolerance),
      maximumNodes(int(count * 2 / 3))
{
    for (const acoustics::DuctProfile& profile : profiles)
        entries.push_back(
            {ScatteringTable(lowOmega, highOmega, profile.length / soundSpeed, FirstNodes)});
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries[i].table.NodeCount() > maximumNodes)
            entries[i].done = true;
        else
            Queue(i);
    }
    unfinished =
        int(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.done; }));
    complete = unfinished == 0;
}

void ScatteringTables::Queue(int entry)
{
    Entry& e = entries[entry];
    for (int node = 0; node < e.table.NodeCount(); ++node) {
        if (!e.table.Known(node)) {
            tasks.push_back({entry, node});
            ++e.pending;
        }
    }
}

void ScatteringTables::Build(acoustics::RiccatiScratch& scratch, const std::atomic<bool>& stop)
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
        riccati.PropagateScattering(profiles[task.entry], omega, scratch, tolerance);
        lock.lock();
        if (scratch.scattering.allFinite())
            e.table.SetValue(task.node, scratch.scattering);
        else
            e.failed = true; // the duct is then integrated at each frequency, which reports it
        ++integrated;
        if (--e.pending == 0)
            Complete(task.entry);
    }
}

void ScatteringTables::Complete(int entry)
{
    Entry& e = entries[entry];
    if (!e.failed && e.table.Converged(tolerance / InterpolationShare)) {
        e.usable = true;
    } else if (!e.failed && 2 * e.table.NodeCount() - 1 <= maximumNodes) {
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

// Each table in its first round is expected to take one refinement, as the benchmark's ducts do.
double ScatteringTables::Progress()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (unfinished == 0)
        return 1;
    int remaining = 0;
    for (const Entry& e : entries)
        if (!e.done)
            remaining += e.pending + (e.table.NodeCount() == FirstNodes ? FirstNodes - 1 : 0);
    progress = std::max(progress, double(integrated) / (integrated + remaining));
    return progress;
}

const ScatteringTable* ScatteringTables::Find(int profile, double omega) const
{
    if (!complete)
        return nullptr;
    const Entry& e = entries[profile];
    return e.usable && e.table.Covers(omega) ? &e.table : nullptr;
}

} // namespace vum::engine
