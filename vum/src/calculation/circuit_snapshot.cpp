// Taking the snapshot of a circuit for a calculation.
#include "calculation/circuit_snapshot.h"

#include "base/error.h"
#include "core/element.h"
#include "core/simulator.h"
#include "params/parameter_evaluator.h"

#include <algorithm>

namespace vum {
namespace {

constexpr double MetresPerCentimetre = 0.01;

class CircuitSnapshot
{
public:
    explicit CircuitSnapshot(const Simulator& simulator) : values(simulator) {}

    engine::Network Take(const Circuit& circuit)
    {
        AddChain(circuit);
        const Simulator& simulator = circuit.Owner();
        network.settings.modes = static_cast<int>(Setting(simulator, "NumberOfModes"));
        network.settings.temperature = Setting(simulator, "Temperature");
        network.settings.losses = Setting(simulator, "Losses") != 0;
        return std::move(network);
    }

private:
    double Setting(const Simulator& simulator, const char* name)
    {
        return values.Evaluate(*simulator.FindDataProperty(name));
    }

    double Centimetres(const Model& model, const char* name)
    {
        return values.Evaluate(*model.FindDataProperty(name)) * MetresPerCentimetre;
    }

    engine::Element SnapshotElement(const Element& element)
    {
        const Model& model = element.GetModel();
        const std::string& kind = model.Name();
        engine::Element compiled;
        compiled.name = element.Name();
        if (kind == "TerminationModel") {
            compiled.kind = engine::ElementKind::Termination;
            const std::string& choice = model.FindDataProperty("termination")->Expression();
            compiled.termination = choice == "Reflecting"  ? engine::TerminationKind::Reflecting
                                   : choice == "Unflanged" ? engine::TerminationKind::Unflanged
                                   : choice == "Closed"    ? engine::TerminationKind::Closed
                                                           : engine::TerminationKind::Zorumski;
            return compiled;
        }
        if (kind == "BoreJump") {
            compiled.kind = engine::ElementKind::BoreJump;
            compiled.r1 = Centimetres(model, "r1");
            compiled.r2 = Centimetres(model, "r2");
            return compiled;
        }
        compiled.length = Centimetres(model, "length");
        const bool straight = kind == "Cylinder" || kind == "BentCylinder";
        compiled.r1 = Centimetres(model, straight ? "radius" : "r1");
        compiled.r2 = straight ? compiled.r1 : Centimetres(model, "r2");
        if (kind == "Cylinder")
            compiled.kind = engine::ElementKind::Cylinder;
        else if (kind == "Cone")
            compiled.kind = engine::ElementKind::Cone;
        else if (kind == "Besselhorn")
            compiled.kind = engine::ElementKind::Besselhorn;
        else
            compiled.kind =
                straight ? engine::ElementKind::BentCylinder : engine::ElementKind::BentCone;
        if (kind == "Besselhorn")
            compiled.flare = values.Evaluate(*model.FindDataProperty("flare"));
        if (kind == "BentCylinder" || kind == "BentCone")
            compiled.bendRadius = Centimetres(model, "bendradius");
        return compiled;
    }

    int AddChain(const Circuit& circuit)
    {
        if (std::find(open.begin(), open.end(), &circuit) != open.end())
            throw Error("The circuit \"" + circuit.Name() + "\" contains itself (through \"" +
                        open.back()->Name() +
                        "\"): circuits may not refer to each other in a "
                        "cycle.");
        if (circuit.References().empty())
            throw Error("The circuit \"" + circuit.Name() +
                        "\" is empty: it refers to no "
                        "element.");
        const int index = static_cast<int>(network.chains.size());
        network.chains.emplace_back();
        network.chains[index].name = circuit.Name();
        open.push_back(&circuit);
        const auto& references = circuit.References();
        for (std::size_t place = 0; place < references.size(); ++place) {
            const Object* reference = references[place];
            engine::Item item;
            if (!reference)
                throw Error("The circuit \"" + circuit.Name() +
                            "\" holds an empty place at "
                            "position " +
                            std::to_string(place + 1) + ": an element without a model.");
            if (reference->GetKind() == Kind::Element) {
                item.element = SnapshotElement(static_cast<const Element&>(*reference));
            } else {
                item.isBranch = true;
                item.branch = AddChain(static_cast<const Circuit&>(*reference));
            }
            network.chains[index].items.push_back(std::move(item));
        }
        open.pop_back();
        return index;
    }

    params::ParameterEvaluator values;
    engine::Network network;
    std::vector<const Circuit*> open; // circuits being compiled, outermost first
};

} // namespace

engine::Network SnapshotCircuit(const Circuit& circuit)
{
    return CircuitSnapshot(circuit.Owner()).Take(circuit);
}

} // namespace vum
