// An element of a simulator, as Python sees it.
#include "element.h"

#include "library_text.h"
#include "parameter_text.h"

namespace pyvum {

namespace {

// The datatype code Value() compares a property's range with: on a match the property's number is
// an index into the range's texts.
constexpr int ListOfStrings = 9;

} // namespace

Element::Element(std::shared_ptr<Simulator> simulator, VUMHandle handle)
    : simulator(std::move(simulator)), handle(handle)
{
}

VUMHandle Element::Handle() const
{
    // Called for its check alone: a closed simulator is reported before a destroyed element, and
    // the stored handle is not given out after either.
    simulator->Handle();
    if (destroyed)
        throw LibraryError("the element was destroyed");
    return handle;
}

std::string Element::Name() const
{
    const char* name = VUMGetName(Handle());
    if (name == nullptr)
        ThrowLastError();
    return name;
}

void Element::Rename(const std::string& name)
{
    if (!VUMChangeName(Handle(), CheckedText(name, "a name").c_str()))
        ThrowLastError();
    // Reached only when the library has accepted the name, so a refused rename leaves the
    // simulator's record of names alone.
    simulator->TakeName(name);
}

std::string Element::Prototype() const
{
    const char* name = VUMGetName(VUMGetModel(Handle()));
    if (name == nullptr)
        ThrowLastError();
    return name;
}

void Element::ChangeModel(const std::string& prototype)
{
    if (VUMChangeElementModel(simulator->Handle(), Handle(),
                              CheckedText(prototype, "a prototype").c_str()) == nullptr)
        ThrowLastError();
}

void Element::Set(const py::kwargs& parameters)
{
    // Name() is read on each call, so the assignments name the element as it is called now, even
    // after Rename(). They go to the simulator as one text, which is applied as a whole or not at
    // all.
    const std::string text = AssignmentText(Name(), parameters);
    if (!text.empty())
        simulator->Assign(text);
}

VUMHandle Element::Property(const std::string& parameter) const
{
    const VUMHandle property = VUMFindDataProperty(
        Handle(), CheckedText(parameter, "a parameter name").c_str(), nullptr);
    if (property == nullptr)
        ThrowLastError();
    return property;
}

py::object Element::Value(VUMHandle property) const
{
    const VUMHandle value = VUMGetValue(property);
    if (value == nullptr)
        ThrowLastError();
    const double number = VUMGetDouble(value);
    const VUMHandle range = VUMGetRange(property);
    // For a list parameter the value 2.0 becomes the index 2 and the answer is the range's text at
    // 2; a property without a range stays a number.
    if (range != nullptr && VUMGetDatatype(range) == ListOfStrings)
        return FromLibrary(VUMGetString(range, static_cast<int>(number)));
    return py::float_(number);
}

py::object Element::Get(const std::string& parameter) const
{
    return Value(Property(parameter));
}

py::object Element::Parameters() const
{
    py::dict parameters;
    const VUMHandle element = Handle();
    // Passing nullptr asks for the first property, passing the last one asks for its successor,
    // and a null answer ends the walk.
    for (VUMHandle property = VUMGetDataProperties(element, nullptr); property != nullptr;
         property = VUMGetDataProperties(element, property))
        parameters[FromLibrary(VUMGetName(property))] = Value(property);
    // The proxy wraps a dict filled just now, so a later Set() does not show in a mapping handed
    // out earlier.
    return py::module_::import("types").attr("MappingProxyType")(parameters);
}

std::string Element::Definition(const std::string& parameter) const
{
    const char* definition = VUMGetDefinitionString(Property(parameter));
    if (definition == nullptr)
        ThrowLastError();
    return definition;
}

void Element::Destroy()
{
    if (!VUMDestroyElement(simulator->Handle(), Handle()))
        ThrowLastError();
    // Set after the library agreed; from here Handle() throws, so a second Destroy() is refused
    // before it reaches the library.
    destroyed = true;
}

std::shared_ptr<Element> CreateElement(const std::shared_ptr<Simulator>& simulator,
                                       const std::string& prototype,
                                       const std::optional<std::string>& name,
                                       const py::kwargs& parameters)
{
    const std::string chosen = name ? *name : simulator->FreeName(prototype);
    const VUMHandle handle =
        VUMCreateElement(simulator->Handle(), CheckedText(chosen, "a name").c_str(),
                         CheckedText(prototype, "a prototype").c_str());
    if (handle == nullptr)
        ThrowLastError();
    simulator->TakeName(chosen);
    auto element = std::make_shared<Element>(simulator, handle);
    try {
        element->Set(parameters);
    } catch (...) {
        // The element already exists in the library when Set() refuses, and the caller never
        // receives it, so it is removed here before the original exception goes on.
        element->Destroy();
        throw;
    }
    return element;
}

} // namespace pyvum
