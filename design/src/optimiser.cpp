// The optimisation of a design's free parameters to its notes, with NLopt. The parameters are
// searched in [0, 1] each, their bounds mapped there, so that one step size suits lengths and
// radii alike.
#include <algorithm>
#include <cmath>
#include <design/document_circuit.h>
#include <design/optimiser.h>
#include <design/tuning_objective.h>
#include <exception>
#include <formats/impedance_csv.h>
#include <nlopt.hpp>
#include <stdexcept>

namespace design {
namespace {

// The squared deviation, summed with the weights, below which nothing is worth gaining: every
// fingering within about 0.001 cent.
constexpr double NegligibleCost = 1e-6;
// BOBYQA's first steps, as a share of each parameter's bounds.
constexpr double InitialStep = 0.05;
// The budgets of evaluations when the settings give none: per free parameter and one, for
// BOBYQA; per free parameter and one squared, for the global search.
constexpr int LocalBudget = 300;
constexpr int GlobalBudget = 40;

// The objective as NLopt calls it, in the parameters mapped to [0, 1], keeping the best design
// seen and reporting each evaluation. A false answer of the progress function, or a failure,
// stops NLopt; every later call returns at once.
class Search
{
public:
    Search(const TuningObjective& objective, const std::vector<format::FreeParameter>& free,
           const OptimisationProgressFunction& progress)
        : objective(objective), free(free), progress(progress)
    {
    }

    static double Call(const std::vector<double>& u, std::vector<double>&, void* search)
    {
        return static_cast<Search*>(search)->Evaluate(u);
    }

    std::vector<double> Values(const std::vector<double>& u) const
    {
        std::vector<double> values(u.size());
        for (std::size_t i = 0; i < u.size(); ++i)
            values[i] = free[i].Min + std::clamp(u[i], 0.0, 1.0) * (free[i].Max - free[i].Min);
        return values;
    }

    std::vector<double> Unit(const std::vector<double>& values) const
    {
        std::vector<double> u(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            u[i] = (values[i] - free[i].Min) / (free[i].Max - free[i].Min);
        return u;
    }

    // Runs an NLopt search from u to its end, a stop, or its budget.
    void Run(nlopt::opt& optimiser, std::vector<double> u)
    {
        if (stopped)
            return;
        optimiser.set_lower_bounds(0.0);
        optimiser.set_upper_bounds(1.0);
        optimiser.set_min_objective(Call, this);
        optimiser.set_stopval(NegligibleCost);
        double cost = 0;
        try {
            optimiser.optimize(u, cost);
        } catch (const nlopt::forced_stop&) {
        } catch (const nlopt::roundoff_limited&) {
            // As good as the objective's precision allows: the best design stands.
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    const std::vector<double>& Best() const { return best; }
    int Evaluations() const { return evaluations; }
    bool Cancelled() const { return stopped && !failure; }

private:
    double Evaluate(const std::vector<double>& u)
    {
        if (stopped)
            throw nlopt::forced_stop();
        try {
            const std::vector<double> deviations = objective.Deviations(Values(u));
            const double cost = objective.Cost(deviations);
            ++evaluations;
            if (best.empty() || cost < bestCost) {
                best = u;
                bestCost = cost;
                Summarise(deviations);
            }
            report.Evaluations = evaluations;
            if (progress && !progress(report))
                stopped = true;
            if (!stopped)
                return cost;
        } catch (...) {
            failure = std::current_exception();
            stopped = true;
        }
        throw nlopt::forced_stop();
    }

    void Summarise(const std::vector<double>& deviations)
    {
        report.WorstCents = report.MeanCents = 0;
        for (const double cents : deviations) {
            report.WorstCents = std::max(report.WorstCents, std::abs(cents));
            report.MeanCents += std::abs(cents) / static_cast<double>(deviations.size());
        }
    }

    const TuningObjective& objective;
    const std::vector<format::FreeParameter>& free;
    const OptimisationProgressFunction& progress;
    std::vector<double> best;
    double bestCost = 0;
    int evaluations = 0;
    OptimisationProgress report;
    bool stopped = false;
    std::exception_ptr failure;
};

nlopt::opt Bobyqa(std::size_t parameters, int budget)
{
    nlopt::opt bobyqa(nlopt::LN_BOBYQA, static_cast<unsigned>(parameters));
    bobyqa.set_initial_step(InitialStep);
    bobyqa.set_xtol_abs(1e-12);
    bobyqa.set_maxeval(budget);
    return bobyqa;
}

// The free parameters' values as the document writes them, checked to be numbers within
// their bounds.
std::vector<double> StartingValues(const format::CircuitDocument& document)
{
    format::CheckOptimisationProblem(document);
    std::vector<double> values;
    for (const format::FreeParameter& free : document.Optimise->Free)
        for (const format::CircuitBlock& block : document.Blocks)
            if (block.Name == free.Block)
                for (const format::CircuitParameter& parameter : block.Parameters)
                    if (parameter.Name == free.Parameter)
                        values.push_back(format::PlainNumber(parameter.Value).value());
    return values;
}

format::CircuitDocument WithValues(format::CircuitDocument document,
                                   const std::vector<double>& values)
{
    const std::vector<format::FreeParameter>& free = document.Optimise->Free;
    for (std::size_t i = 0; i < free.size(); ++i)
        for (format::CircuitBlock& block : document.Blocks)
            if (block.Name == free[i].Block)
                for (format::CircuitParameter& parameter : block.Parameters)
                    if (parameter.Name == free[i].Parameter)
                        parameter.Value = format::CsvNumber(values[i]);
    return document;
}

std::vector<TuningRow> TuningOf(const format::CircuitDocument& document, const std::string& start,
                                int threads)
{
    const DocumentCircuit circuit(document, start);
    return TuningTable(circuit.Simulator(), circuit.Circuit(), document, circuit.Elements(),
                       threads);
}

} // namespace

OptimisationResult Optimise(const format::CircuitDocument& document, const std::string& start,
                            const OptimisationSettings& settings,
                            const OptimisationProgressFunction& progress)
{
    if (!document.Optimise || document.Optimise->Free.empty())
        throw std::invalid_argument("the circuit has no free parameters to optimise");
    const std::vector<format::FreeParameter>& free = document.Optimise->Free;
    const std::size_t n = free.size();
    const int threads = settings.Threads;
    const std::vector<double> before = StartingValues(document);
    OptimisationResult result;
    result.Before = TuningOf(document, start, threads);

    const TuningObjective objective(document, start, threads);
    Search search(objective, free, progress);
    const int size = static_cast<int>(n) + 1;
    if (settings.Global) {
        const int budget =
            settings.MaxEvaluations > 0 ? settings.MaxEvaluations : GlobalBudget * size * size;
        nlopt::opt global(nlopt::G_MLSL_LDS, static_cast<unsigned>(n));
        nlopt::opt polish = Bobyqa(n, budget);
        polish.set_xtol_rel(1e-4); // each start is only polished; the best is refined below
        global.set_local_optimizer(polish);
        global.set_maxeval(budget);
        search.Run(global, search.Unit(before));
    }
    const int budget = settings.MaxEvaluations > 0 ? settings.MaxEvaluations : LocalBudget * size;
    nlopt::opt local = Bobyqa(n, budget);
    search.Run(local, search.Best().empty() ? search.Unit(before) : search.Best());

    const std::vector<double> after = search.Values(search.Best());
    for (std::size_t i = 0; i < n; ++i)
        result.Values.push_back({free[i].Block, free[i].Parameter, before[i], after[i]});
    result.Evaluations = search.Evaluations();
    result.Cancelled = search.Cancelled();
    result.Tuned = WithValues(document, after);
    result.After = TuningOf(result.Tuned, start, threads);
    return result;
}

} // namespace design
