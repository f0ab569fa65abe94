// The scattering tables of a multimodal network's ducts over a sweep's band, built by the
// sweep's threads together before they compute their frequencies: each takes the next duct and
// node to integrate, and whoever completes a table's nodes judges it, refines it or gives it up.
// A table needing more nodes than its duct would take at the sweep's own frequencies is given
// up, and that duct is integrated at every frequency as before.
#pragma once

#include "acoustics/duct_profile.h"
#include "acoustics/modal_riccati.h"
#include "engine/scattering_table.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace vum::engine {

class ScatteringTables
{
public:
    // One table per profile, for count frequencies from lowOmega to highOmega; tolerance is the
    // integration's (ModalRiccati), and the interpolation is held well below it.
    ScatteringTables(const acoustics::ModalRiccati& riccati,
                     std::vector<acoustics::DuctProfile> profiles, double lowOmega,
                     double highOmega, std::size_t count, double soundSpeed, double tolerance);

    // Integrates nodes until every table is complete or given up, or stop is set. Safe to call
    // from several threads at once, each with its own scratch (made with scattering).
    void Build(acoustics::RiccatiScratch& scratch, const std::atomic<bool>& stop);

    // The share of the integrations done, for progress reports: it grows, and reaches 1 when
    // every table is complete or given up.
    double Progress();

    // The complete table of profile p covering omega, or null; valid once Build has returned
    // without a stop.
    const ScatteringTable* Find(int profile, double omega) const;

private:
    struct Entry
    {
        ScatteringTable table;
        int pending = 0; // nodes of this round not yet integrated
        bool usable = false, done = false, failed = false;
    };
    struct Task
    {
        int entry, node;
    };

    void Queue(int entry);
    void Complete(int entry);

    const acoustics::ModalRiccati& riccati;
    std::vector<acoustics::DuctProfile> profiles;
    double tolerance;
    int maximumNodes;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> tasks;
    std::vector<Entry> entries;
    int unfinished = 0;
    int integrated = 0; // nodes, all rounds
    double progress = 0;
    std::atomic<bool> complete{false};
};

} // namespace vum::engine
