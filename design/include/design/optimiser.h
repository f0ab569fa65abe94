// Bringing a design in tune: the free parameters of a circuit document's optimisation problem
// changed within their bounds until its fingerings play their notes, by NLopt's BOBYQA from the
// design as it is, or by a global search (MLSL from a low-discrepancy sequence of starts, each
// polished by BOBYQA) and BOBYQA from its best. Works on circuits of its own, so that a worker
// thread may run it while the caller's library objects change; the caller watches it through
// the progress function and stops it by answering false.
#pragma once

#include <design/tuning_table.h>
#include <formats/circuit_file.h>
#include <functional>
#include <string>
#include <vector>

namespace design {

struct OptimisationProgress
{
    int Evaluations = 0; // designs calculated so far
    // Of the best design so far, the one the optimisation would give now: the largest and the
    // mean absolute deviation of its fingerings, in cents.
    double WorstCents = 0;
    double MeanCents = 0;
};

// Called on the optimising thread after every evaluation; false stops the optimisation there.
using OptimisationProgressFunction = std::function<bool(const OptimisationProgress&)>;

struct OptimisationSettings
{
    bool Global = false;
    int Threads = 0;        // fingerings calculated at once; 0: as many as the process may run on
    int MaxEvaluations = 0; // 0: the method's own budget
};

struct OptimisedValue
{
    std::string Block;
    std::string Parameter;
    double Before = 0;
    double After = 0;
};

struct OptimisationResult
{
    std::vector<OptimisedValue> Values; // one per free parameter, in the problem's order
    // The tuning tables of the design before and after, as TuningTable gives them.
    std::vector<TuningRow> Before;
    std::vector<TuningRow> After;
    int Evaluations = 0;
    bool Cancelled = false; // stopped by the progress function: the best design until then
    // The document with the free parameters' values written anew; all else as it was.
    format::CircuitDocument Tuned;
};

// Optimises the document's design, calculated from the block named start. Throws
// std::invalid_argument for a document without a fingering table or without free parameters,
// format::CircuitFileError for a problem CheckOptimisationProblem refuses or a document that
// cannot be built, and std::runtime_error with the library's reason when it refuses to
// calculate the tuning table before or after.
OptimisationResult Optimise(const format::CircuitDocument& document, const std::string& start,
                            const OptimisationSettings& settings = {},
                            const OptimisationProgressFunction& progress = {});

} // namespace design
