// Taking the snapshot of a circuit for a calculation.
#include "calculation/circuit_snapshot.h"

#include "base/error.h"
#include "core/element.h"
#include "core/prototypes.h"
#include "core/simulator.h"
#include "params/parameter_evaluator.h"

#include <algorithm>

namespace vum {
namespace {

// Length properties are read in centimetres while the snapshot holds metres: 2.5 becomes 0.025.
constexpr double MetresPerCentimetre = 0.01;

// Good for one snapshot: Take moves the network out, so a second call would start from a
// moved-from member. SnapshotCircuit therefore makes a new object each time.
class CircuitSnapshot
{
public:
    explicit CircuitSnapshot(const Simulator& simulator) : values(simulator) {}

    engine::Network Take(const Circuit& circuit)
    {
        // Runs first on an empty network, so the circuit asked for becomes chain 0 and the nested
        // ones follow.
        AddChain(circuit);
        const Simulator& simulator = circuit.Owner();
        network.settings.modes = static_cast<int>(Setting(simulator, "NumberOfModes"));
        network.settings.temperature = Setting(simulator, "Temperature");
        network.settings.losses = Setting(simulator, "Losses") != 0;
        // The network is a member, which a plain return would copy; the move hands over its chains
        // instead.
        return std::move(network);
    }

private:
    struct OpenChain
    {
        const Circuit* circuit;
        // An index rather than a pointer, because adding chains can move the vector's contents.
        int index; // into network.chains
    };

    double Setting(const Simulator& simulator, const char* name)
    {
        return values.Evaluate(*simulator.FindDataProperty(name));
    }

    engine::Element SnapshotElement(const Element& element)
    {
        const Model& model = element.GetModel();
        const prototypes::Prototype* prototype = prototypes::Find(model.Name());
        if (!prototype)
            throw Error("The element \"" + element.Name() + "\" has the model \"" + model.Name() +
                        "\", which is no prototype.");
        engine::Element snapshot;
        snapshot.name = element.Name();
        snapshot.kind = prototype->kind;
        // The prototype decides which fields are filled; the others keep what a new
        // engine::Element starts with. The model must hold a property for each parameter, since
        // the result of the search is dereferenced directly.
        for (const prototypes::Parameter& parameter : prototype->parameters)
            Fill(snapshot, parameter, *model.FindDataProperty(parameter.name));
        return snapshot;
    }

    void Fill(engine::Element& snapshot, const prototypes::Parameter& parameter,
              DataProperty& property)
    {
        using prototypes::Field;
        switch (parameter.field) {
        case Field::Length:
            snapshot.length = Metres(property);
            break;
        case Field::Radius:
            // A single radius serves for both ends, so r1 and r2 are set alike.
            snapshot.r1 = Metres(property);
            snapshot.r2 = snapshot.r1;
            break;
        case Field::R1:
            snapshot.r1 = Metres(property);
            break;
        case Field::R2:
            snapshot.r2 = Metres(property);
            break;
        case Field::BendRadius:
            snapshot.bendRadius = Metres(property);
            break;
        case Field::Flare:
            // Taken as it is, without Metres, because the flare is no length.
            snapshot.flare = values.Evaluate(property);
            break;
        case Field::HoleRadius:
            snapshot.holeRadius = Metres(property);
            break;
        case Field::Height:
            snapshot.chimney = Metres(property);
            break;
        case Field::Termination:
            // The number of the choice is cast straight to the engine's enum, so the choices'
            // values and the enumerators must be kept in step.
            snapshot.termination = engine::TerminationKind(Chosen(parameter, property));
            break;
        case Field::HoleState:
            snapshot.holeOpen = Chosen(parameter, property) == 1;
            break;
        case Field::HoleEnd:
            snapshot.flanged = Chosen(parameter, property) == 1;
            break;
        }
    }

    // The value of the list text the property holds.
    static int Chosen(const prototypes::Parameter& parameter, const DataProperty& property)
    {
        // List properties are matched by their text and not evaluated. The comparison is exact, so
        // letter case counts.
        for (const prototypes::Choice& choice : parameter.choices)
            if (choice.text == property.Expression())
                return choice.value;
        return parameter.choices.front().value; // a list property holds one of its texts
    }

    double Metres(DataProperty& centimetres)
    {
        return values.Evaluate(centimetres) * MetresPerCentimetre;
    }

    // A circuit that contains itself becomes a branch back to its chain still open, which the
    // engine refuses (as it refuses an empty circuit); so the recursion ends on every cycle.
    int AddChain(const Circuit& circuit)
    {
        // Only circuits still being taken are searched. One used twice side by side is no cycle
        // and gets a chain for each use. With A holding B and B holding A, the second A is found
        // open and B's item branches to chain 0.
        const auto cycle = std::find_if(open.begin(), open.end(), [&](const OpenChain& chain) {
            return chain.circuit == &circuit;
        });
        if (cycle != open.end())
            return cycle->index;
        // The outermost circuit is not counted as nesting. With a limit of 3 it may hold three
        // further levels; the next one finds four circuits open and throws. This bounds the
        // recursion for long nestings without a cycle.
        if (open.size() > MaxCircuitNesting)
            throw Error("The circuit \"" + open.front().circuit->Name() +
                        "\" holds circuits nested more than " + std::to_string(MaxCircuitNesting) +
                        " deep, which is too deep.");
        const int index = static_cast<int>(network.chains.size());
        network.chains.emplace_back();
        network.chains[index].name = circuit.Name();
        open.push_back({&circuit, index});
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
            // The chain is looked up again by index for each item, because the AddChain call above
            // may have grown the vector and made a reference kept from earlier invalid.
            network.chains[index].items.push_back(std::move(item));
        }
        // Closes the circuit once its items are complete, so that a later use of it beside this
        // one is not mistaken for a cycle.
        open.pop_back();
        return index;
    }

    params::ParameterEvaluator values;
    engine::Network network;
    std::vector<OpenChain> open; // circuits being taken, outermost first
};

} // namespace

engine::Network SnapshotCircuit(const Circuit& circuit)
{
    return CircuitSnapshot(circuit.Owner()).Take(circuit);
}

} // namespace vum
