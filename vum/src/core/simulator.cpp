// Simulators: their settings, and the life of their elements and circuits.
#include "core/simulator.h"

#include "base/error.h"
#include "base/text.h"
#include "core/prototypes.h"

#include <algorithm>

namespace vum {
namespace {

// Keeps a simulator's settings, elements and circuits, and keeps the links between them valid as
// they come and go. The constructor accepts one domain and one wave type and then creates the
// settings with their ranges and defaults. Elements are owned by a list and also indexed by name,
// so creating, renaming and destroying one must update both consistently. Before an element or its
// model goes, expressions that name it are turned into plain numbers, and a destroyed element is
// also removed from the circuits. Requests that cannot be met throw an Error before anything is
// changed.
std::unique_ptr<DataProperty> Setting(const char* name, const char* description,
                                      NumberLimits limits, double value)
{
    return std::make_unique<DataProperty>(name, description, limits, value);
}

NumberLimits Between(double min, double max, bool integer)
{
    NumberLimits limits{min, max};
    limits.integer = integer;
    return limits;
}

// Searched from the end: the program removes its blocks newest first.
template <class T> void Erase(std::vector<std::unique_ptr<T>>& list, const T& item)
{
    // The item must be in the list: without a match, the step past the reverse end below would be
    // undefined.
    const auto found =
        std::find_if(list.rbegin(), list.rend(),
                     [&](const std::unique_ptr<T>& entry) { return entry.get() == &item; });
    // A reverse iterator's base() lies one place after the entry it denotes, hence the step first.
    // With three entries and a match on the last, next(found).base() is end() - 1, that same
    // entry. Erasing destroys the object, so the caller's reference is dead afterwards.
    list.erase(std::next(found).base());
}

} // namespace

Simulator::Simulator(std::string name, const std::string& domain, const std::string& waveType)
    : Object(Kind::Simulator), name(std::move(name))
{
    if (!text::EqualNoCase(domain, "FrequencyDomain"))
        throw Error("The domain \"" + domain +
                    "\" is not offered: the library calculates in the \"FrequencyDomain\" only.");
    if (!text::EqualNoCase(waveType, "MultiModal"))
        throw Error("The wave type \"" + waveType +
                    "\" is not offered: the library offers \"MultiModal\", whose mode count is "
                    "the simulator's NumberOfModes (1: plane waves).");
    description = "Frequency-domain simulator, multimodal wave type";
    // The frequency limits take any finite number; the calculation refuses a range it cannot
    // compute, and the program reports an empty or reversed range itself.
    properties.push_back(Setting("LowerFrequencyLimit", "Lowest frequency of the calculation in Hz",
                                 NumberLimits{}, 10));
    properties.push_back(Setting("HigherFrequencyLimit",
                                 "Highest frequency of the calculation in Hz", NumberLimits{},
                                 1800));
    properties.push_back(
        Setting("FrequencyStep", "Step between calculated frequencies in Hz", NumberLimits{}, 2));
    properties.push_back(Setting("NumberOfModes",
                                 "Number of axisymmetric duct modes, a whole number from 1 to 64 "
                                 "(1: plane waves)",
                                 Between(1, 64, true), 1));
    properties.push_back(Setting("Temperature",
                                 "Air temperature in degrees Celsius, from -50 to 100",
                                 Between(-50, 100, false), 20));
    properties.push_back(Setting("Losses",
                                 "Visco-thermal losses at the walls: 1 on, 0 off (lossless)",
                                 Between(0, 1, true), 1));
}

// Circuits refer to elements and circuits by address: let them go first.
Simulator::~Simulator()
{
    // Clearing both lists here, in the body, also means that the name index and the reference
    // index still exist while circuits and elements are destroyed. Left to the members' own
    // destruction, in reverse order of declaration, those two would go before the elements.
    circuits.clear();
    elements.clear();
}

DataProperty* Simulator::FindDataProperty(const std::string& wanted) const
{
    return FindByName(properties, wanted);
}

Element* Simulator::ElementOfTarget(const std::string& target) const
{
    // The last dot separates the parameter, since element names may contain dots themselves:
    // "Cyl.1.length" means the parameter "length" of the element "Cyl.1".
    const std::size_t dot = target.rfind('.');
    return dot == std::string::npos ? nullptr : FindElement(target.substr(0, dot));
}

DataProperty& Simulator::ResolveTarget(const std::string& target) const
{
    const std::size_t dot = target.rfind('.');
    if (dot == std::string::npos) {
        if (DataProperty* property = FindDataProperty(target))
            return *property;
        throw Error(target + ": the simulator has no parameter \"" + target +
                    "\" (an element's parameter is written Element.parameter).");
    }
    // The same split at the last dot as in ElementOfTarget; the two must stay alike, or the
    // messages would name a different element from the one looked up.
    const std::string elementName = target.substr(0, dot);
    const std::string parameter = target.substr(dot + 1);
    const Element* element = ElementOfTarget(target);
    if (!element)
        throw Error(target + ": there is no element named \"" + elementName + "\".");
    if (DataProperty* property = element->GetModel().FindDataProperty(parameter))
        return *property;
    throw Error(target + ": the element \"" + elementName + "\" (" + element->GetModel().Name() +
                ") has no parameter \"" + parameter + "\".");
}

Element* Simulator::FindElement(const std::string& wanted) const
{
    // Letter case counts here, unlike in the search for prototypes: "Cyl" and "cyl" can be two
    // elements.
    const auto found = elementsByName.find(wanted);
    return found == elementsByName.end() ? nullptr : found->second;
}

void Simulator::CheckNewElementName(const std::string& newName, const Element* renamed) const
{
    if (newName.empty())
        throw Error("An element name cannot be empty.");
    if (text::Trim(newName) != newName)
        throw Error("The element name " + text::Quoted(newName) +
                    " cannot be used: it begins or ends with a blank.");
    if (newName.find_first_of("=;") != std::string::npos)
        throw Error("The element name " + text::Quoted(newName) +
                    " cannot be used: a name may not contain \"=\" or \";\".");
    // A new element passes nullptr, so any holder of the name is a conflict. A renamed element may
    // hold the name itself, so renaming "Cyl" to "Cyl" is accepted.
    const Element* holder = FindElement(newName);
    if (holder && holder != renamed)
        // Without the simulator's name: a program's users never see it.
        throw Error("The simulator already has an element named " + text::Quoted(newName) +
                    "; each element needs a name of its own.");
}

Element& Simulator::CreateElement(const std::string& elementName, const std::string& prototype)
{
    CheckNewElementName(elementName, nullptr);
    // The model is made before the lists are touched, so an unknown prototype leaves no half-made
    // element behind.
    std::unique_ptr<Model> model = prototypes::Make(prototype);
    if (!model)
        throw Error("There is no prototype model named " + text::Quoted(prototype) + ".");
    elements.push_back(std::make_unique<Element>(*this, elementName, std::move(model)));
    // The index can keep a plain pointer because the list holds unique_ptrs: the element stays at
    // its address when the list grows.
    elementsByName[elementName] = elements.back().get();
    return *elements.back();
}

void Simulator::ChangeElementModel(Element& element, const std::string& prototype)
{
    std::unique_ptr<Model> model = prototypes::Make(prototype);
    if (!model)
        throw Error("There is no prototype model named " + text::Quoted(prototype) +
                    "; the element \"" + element.Name() + "\" keeps its model " +
                    element.GetModel().Name() + ".");
    // Has to come before SetModel, because it reads the old model's parameters and the values of
    // expressions that depend on them. It comes after the check above, so a refused change freezes
    // nothing.
    FreezeReferencesTo(element);
    element.SetModel(std::move(model));
}

void Simulator::RenameElement(Element& element, const std::string& newName)
{
    CheckNewElementName(newName, &element);
    // The old entry is erased while the element still has its old name; after Rename, Name() would
    // give the new one and the old key would stay in the index. The reference index goes by
    // address and needs no update.
    elementsByName.erase(element.Name());
    element.Rename(newName);
    elementsByName[newName] = &element;
}

void Simulator::DestroyElement(Element& element)
{
    // The order matters: expressions are frozen while the parameters they read still exist, the
    // circuits and the name index let go of the element next, and Erase destroys it last.
    FreezeReferencesTo(element);
    for (const auto& circuit : circuits)
        circuit->RemoveReferencesTo(&element);
    elementsByName.erase(element.Name());
    Erase(elements, element);
}

void Simulator::FreezeReferencesTo(const Element& element)
{
    // The element's own parameters go with it, whatever they name.
    for (const auto& own : element.GetModel().DataProperties())
        references.Forget(*own);
    // ReferrersOf returns a list of its own, so forgetting entries inside the loop does not
    // disturb it. An expression is replaced as a whole: one that names two elements and stands at
    // 2.5 becomes the number 2.5, and its link to the other element is dropped too.
    for (DataProperty* referrer : references.ReferrersOf(element)) {
        const double value = referrer->GetValue().number;
        referrer->AssignNumber(text::FormatNumber(value), value, false);
        references.Forget(*referrer);
    }
}

Circuit& Simulator::CreateCircuit(const std::string& circuitName)
{
    circuits.push_back(std::make_unique<Circuit>(*this, circuitName));
    return *circuits.back();
}

void Simulator::DestroyCircuit(Circuit& circuit)
{
    // Circuits can refer to other circuits, so each one drops its references before this one is
    // destroyed. The loop includes the circuit itself.
    for (const auto& other : circuits)
        other->RemoveReferencesTo(&circuit);
    Erase(circuits, circuit);
}

} // namespace vum
