// Entry points that make, change and destroy simulators, elements, circuits and parameters.
#include "api/boundary.h"
#include "base/error.h"
#include "params/assignment_parser.h"
#include "params/element_renaming.h"
#include "params/parameter_assignment.h"

#include <algorithm>
#include <exception>
#include <vector>

using namespace vum;
using namespace vum::api;

namespace {

Simulator& SimulatorArgument(VUMHandle handle, const char* operation)
{
    return ResolveAs<Simulator>(handle, Kind::Simulator, operation, "simulator");
}

// Resolves an element or circuit and makes sure it belongs to the given simulator, comparing
// owners by address, so two simulators of the same name stay distinct. T must offer Owner() and
// Name(). Callers pass the result straight to a member function of that simulator, which thus gets
// no foreign object.
template <class T>
T& MemberArgument(Simulator& simulator, VUMHandle handle, Kind kind, const char* operation,
                  const char* role)
{
    T& member = ResolveAs<T>(handle, kind, operation, role);
    if (&member.Owner() != &simulator)
        throw Error(std::string(operation) + ": the " + role + " \"" + member.Name() +
                    "\" belongs to another simulator than \"" + simulator.Name() + "\".");
    return member;
}

} // namespace

extern "C" VUMHandle VUMCreateSimulator(const char* name, const char* domain, const char* waveType)
{
    const char* operation = "VUMCreateSimulator";
    return Call(operation, VUMHandle{}, [&] {
        // The three texts are checked and the simulator is built before the library's list is
        // touched, so a failure here leaves the list as it was.
        auto simulator = std::make_unique<Simulator>(RequireText(name, operation, "simulator name"),
                                                     RequireText(domain, operation, "domain"),
                                                     RequireText(waveType, operation, "wave type"));
        TheLibrary().simulators.push_back(std::move(simulator));
        // The local pointer is empty after the move, so the simulator is reached through the list.
        // The list holds pointers, and its growth does not move the simulators themselves.
        return ToHandle(*TheLibrary().simulators.back());
    });
}

extern "C" bool VUMDestroySimulator(VUMHandle simulator)
{
    const char* operation = "VUMDestroySimulator";
    return Call(operation, false, [&] {
        Simulator& target = SimulatorArgument(simulator, operation);
        auto& simulators = TheLibrary().simulators;
        // The list owns the simulators, so erasing the entry destroys the simulator as well. From
        // here on target refers to nothing and must not be used, which is why the result is a
        // plain true.
        simulators.erase(std::find_if(simulators.begin(), simulators.end(),
                                      [&](const auto& entry) { return entry.get() == &target; }));
        return true;
    });
}

extern "C" VUMHandle VUMCreateElement(VUMHandle simulator, const char* name, const char* prototype)
{
    const char* operation = "VUMCreateElement";
    return Call(operation, VUMHandle{}, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        return ToHandle(owner.CreateElement(RequireText(name, operation, "element name"),
                                            RequireText(prototype, operation, "prototype name")));
    });
}

extern "C" VUMHandle VUMChangeElementModel(VUMHandle simulator, VUMHandle element,
                                           const char* prototype)
{
    const char* operation = "VUMChangeElementModel";
    return Call(operation, VUMHandle{}, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        // Membership is checked before the prototype name is read, so a foreign element is
        // reported first and nothing has been changed by then.
        Element& changed =
            MemberArgument<Element>(owner, element, Kind::Element, operation, "element");
        owner.ChangeElementModel(changed, RequireText(prototype, operation, "prototype name"));
        // The handle is made from the same element that was passed in: the change concerns its
        // model, not the element.
        return ToHandle(changed);
    });
}

extern "C" bool VUMChangeName(VUMHandle element, const char* name)
{
    const char* operation = "VUMChangeName";
    return Call(operation, false, [&] {
        Element& renamed = ResolveAs<Element>(element, Kind::Element, operation, "element");
        // No simulator is passed to this function, so there is no membership to check; the owner
        // is taken from the element and handed on to the renaming.
        params::RenameElement(renamed.Owner(), renamed, RequireText(name, operation, "name"));
        return true;
    });
}

extern "C" bool VUMDestroyElement(VUMHandle simulator, VUMHandle element)
{
    const char* operation = "VUMDestroyElement";
    return Call(operation, false, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        // MemberArgument runs before DestroyElement is entered, so an element of another simulator
        // throws while both simulators are still unchanged.
        owner.DestroyElement(
            MemberArgument<Element>(owner, element, Kind::Element, operation, "element"));
        return true;
    });
}

extern "C" VUMHandle VUMSetParameter(VUMHandle simulator, const char* assignments)
{
    const char* operation = "VUMSetParameter";
    // The text is read before the lock is taken, so that other threads' calls do not wait for
    // it; its fault is told after the handle's, as when it was read under the lock.
    std::vector<params::Assignment> parsed;
    // Carries a parsing failure from outside Call to the inside, where exceptions become the last
    // error. Parsing happens in an extern "C" function before that boundary exists, so nothing
    // thrown there may escape.
    std::exception_ptr unreadable;
    try {
        // A null text is left unparsed, since building a string from it would be undefined; it is
        // RequireText below that deals with it.
        if (assignments)
            parsed = params::ParseAssignments(assignments);
    } catch (...) {
        unreadable = std::current_exception();
    }
    return Call(operation, VUMHandle{}, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        RequireText(assignments, operation, "assignment text");
        // Must come before ApplyAssignments: after a failed parse the vector is empty, and
        // applying it would hide the failure.
        if (unreadable)
            std::rethrow_exception(unreadable);
        return ToHandle(params::ApplyAssignments(owner, parsed));
    });
}

extern "C" VUMHandle VUMCreateCircuit(VUMHandle simulator, const char* name)
{
    const char* operation = "VUMCreateCircuit";
    return Call(operation, VUMHandle{}, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        return ToHandle(owner.CreateCircuit(RequireText(name, operation, "circuit name")));
    });
}

extern "C" bool VUMDestroyCircuit(VUMHandle simulator, VUMHandle circuit)
{
    const char* operation = "VUMDestroyCircuit";
    return Call(operation, false, [&] {
        Simulator& owner = SimulatorArgument(simulator, operation);
        owner.DestroyCircuit(
            MemberArgument<Circuit>(owner, circuit, Kind::Circuit, operation, "circuit"));
        return true;
    });
}

// A nil reference is an empty place (a block without a model); the calculation refuses it.
extern "C" bool VUMAppendReference(VUMHandle circuit, VUMHandle elementOrCircuit)
{
    const char* operation = "VUMAppendReference";
    return Call(operation, false, [&] {
        Circuit& target = ResolveAs<Circuit>(circuit, Kind::Circuit, operation, "circuit");
        // Nil is tested before resolving, because here it is a valid argument. The null stored for
        // it keeps its place in the order, and the snapshot later names that place, counted from
        // 1, in its error.
        if (!elementOrCircuit) {
            target.Append(nullptr);
            return true;
        }
        Object& reference = ResolveAny(elementOrCircuit, operation, "element or circuit",
                                       {Kind::Element, Kind::Circuit});
        // The kind is known to be one of two here, so everything that is not an element can be
        // cast to Circuit.
        const Simulator& owner = reference.GetKind() == Kind::Element
                                     ? static_cast<Element&>(reference).Owner()
                                     : static_cast<Circuit&>(reference).Owner();
        if (&owner != &target.Owner())
            throw Error(std::string(operation) + ": \"" + reference.Name() +
                        "\" belongs to another simulator than the circuit \"" + target.Name() +
                        "\".");
        // Stops only a circuit placed directly in itself. A longer loop, such as A holding B and B
        // holding A, is accepted here and handled when the snapshot is taken.
        if (&reference == &target)
            throw Error(std::string(operation) + ": the circuit \"" + target.Name() +
                        "\" cannot contain itself.");
        // Reached only after every check, so a refused reference leaves the circuit as it was.
        target.Append(&reference);
        return true;
    });
}

extern "C" bool VUMRemoveAllReferences(VUMHandle circuit)
{
    const char* operation = "VUMRemoveAllReferences";
    return Call(operation, false, [&] {
        ResolveAs<Circuit>(circuit, Kind::Circuit, operation, "circuit").RemoveAllReferences();
        return true;
    });
}
