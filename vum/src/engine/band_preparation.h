// All the interpolants of a multimodal network (band_interpolant.h): the matrices that depend
// on frequency alone (the ducts' scattering matrices, the radiation matrices of wide ends),
// tabulated over a sweep's band by the sweep's threads together before they compute their
// frequencies: each takes the next table and node to compute, and whoever completes a table's nodes
// judges it, refines it or gives it up. A table needing more nodes than its matrix would take at
// the sweep's own frequencies, or more memory than the tables may take together, is given up, and
// that matrix is computed at every frequency as before.
#pragma once

#include "engine/band_interpolant.h"

#include <Eigen/Dense>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace vum::engine {

class BandPreparation
{
public:
    // The matrix of table `entry` at ω, valid until the calling thread computes the next one.
    using Compute = std::function<const Eigen::MatrixXcd&(int entry, double omega)>;

    // What a table holds: a matrix of `entries` entries, with a delay to take out before
    // interpolating (seconds).
    struct Source
    {
        double delay;
        Eigen::Index entries;
    };

    // One table per source, for count frequencies from lowOmega to highOmega; tolerance: the
    // interpolation's, absolute.
    BandPreparation(const std::vector<Source>& sources, double lowOmega, double highOmega,
                    std::size_t count, double tolerance);

    // Computes nodes until every table is complete or given up, or stop is set. Safe to call
    // from several threads at once, each with its own compute (and scratch behind it).
    void Build(const Compute& compute, const std::atomic<bool>& stop);

    // The share of the nodes computed, for progress reports: it grows, and reaches 1 when every
    // table is complete or given up.
    double Progress();

    // The complete table `entry` covering omega, or null; valid once Build has returned
    // without a stop.
    const BandInterpolant* Find(int entry, double omega) const;

private:
    struct Entry
    {
        BandInterpolant table;
        int pending = 0; // nodes of this round not yet computed
        bool usable = false, done = false, failed = false;
    };
    struct Task
    {
        int entry, node;
    };

    void Queue(int entry);
    void Complete(int entry);
    // Takes the memory of `nodes` more nodes of entry from the budget; false when it is spent.
    bool Reserve(int entry, int nodes);

    double tolerance;
    int maximumNodes;
    std::vector<Eigen::Index> sizes; // entries of a node's matrix, per table
    Eigen::Index reserved = 0;       // entries of every node planned so far
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> tasks;
    std::vector<Entry> entries;
    int unfinished = 0;
    int computed = 0; // nodes, all rounds
    double progress = 0;
    std::atomic<bool> complete{false};
};

} // namespace vum::engine
