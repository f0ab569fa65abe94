// Entry points that read objects: properties, data properties, models, names, values, ranges.
#include "api/boundary.h"
#include "api/returned_text.h"
#include "base/error.h"

#include <algorithm>

using namespace vum;
using namespace vum::api;

namespace {

// The data properties of a simulator, a model, or an element's model.
const std::vector<std::unique_ptr<DataProperty>>& DataPropertiesOf(Object& object)
{
    // The default branch casts whatever is left to Element, so callers must first narrow the
    // object to the kinds in ParameterHolders; a root or a circuit arriving here would be read as
    // the wrong class. An element answers with the list of its model.
    switch (object.GetKind()) {
    case Kind::Simulator:
        return static_cast<Simulator&>(object).DataProperties();
    case Kind::Model:
        return static_cast<Model&>(object).DataProperties();
    default:
        return static_cast<Element&>(object).GetModel().DataProperties();
    }
}

// Chooses the owner as DataPropertiesOf does and has the same precondition on the kind. An unknown
// name comes back as null, which both callers turn into an error naming the holder.
DataProperty* FindDataPropertyOf(Object& object, const std::string& name)
{
    switch (object.GetKind()) {
    case Kind::Simulator:
        return static_cast<Simulator&>(object).FindDataProperty(name);
    case Kind::Model:
        return static_cast<Model&>(object).FindDataProperty(name);
    default:
        return static_cast<Element&>(object).GetModel().FindDataProperty(name);
    }
}

// Exactly the kinds the two helpers above can cast. At namespace scope the array behind an
// initializer_list lives as long as the list itself, so the entry points can use it in any call.
const std::initializer_list<Kind> ParameterHolders{Kind::Simulator, Kind::Model, Kind::Element};

Value& ValueArgument(VUMHandle handle, const char* operation)
{
    return ResolveAs<Value>(handle, Kind::Value, operation, "value");
}

// Checks the type on top of the kind, because numbers, texts and curves all share Kind::Value.
// Callers can then read the curve member without a test of their own.
Value& CurveArgument(VUMHandle handle, const char* operation)
{
    Value& value = ValueArgument(handle, operation);
    if (value.type != Value::Type::Curve)
        throw Error(std::string(operation) + ": the value \"" + value.Name() +
                    "\" is not a curve.");
    return value;
}

void CheckIndex(int index, std::size_t length, const char* operation, const std::string& what)
{
    // The negative test comes first, so the cast meets only numbers from 0 up. With a length of 3
    // the indexes 0 to 2 pass while -1 and 3 throw; with a length of 0 every index throws.
    if (index < 0 || static_cast<std::size_t>(index) >= length)
        throw Error(std::string(operation) + ": the index " + std::to_string(index) +
                    " is outside " + what + ", which holds " + std::to_string(length) + " items.");
}

} // namespace

extern "C" VUMHandle VUMFindProperty(VUMHandle object, const char* name)
{
    const char* operation = "VUMFindProperty";
    return Call(operation, VUMHandle{}, [&] {
        Object& holder =
            ResolveAny(object, operation, "object",
                       {Kind::Root, Kind::Circuit, Kind::Simulator, Kind::Model, Kind::Element});
        const std::string wanted = RequireText(name, operation, "property name");
        const Object* found = nullptr;
        // Root and Circuit are dealt with before the last branch, since FindDataPropertyOf would
        // cast them to Element. A circuit answers to one name only, compared with exact letter
        // case, and a null from Curve() ends in the same error as an unknown name.
        if (holder.GetKind() == Kind::Root)
            found = static_cast<Root&>(holder).FindProperty(wanted);
        else if (holder.GetKind() == Kind::Circuit)
            found = wanted == "InputImpedance" ? static_cast<Circuit&>(holder).Curve() : nullptr;
        else
            found = FindDataPropertyOf(holder, wanted);
        if (!found)
            throw Error(std::string(operation) + ": " + KindName(holder.GetKind()) + " \"" +
                        holder.Name() + "\" has no property \"" + wanted + "\".");
        return ToHandle(*found);
    });
}

extern "C" VUMHandle VUMFindDataProperty(VUMHandle object, const char* name, VUMHandle)
{
    const char* operation = "VUMFindDataProperty";
    return Call(operation, VUMHandle{}, [&] {
        // Narrower than VUMFindProperty: a root or a circuit is refused while the handle is
        // resolved, before the name is looked at.
        Object& holder = ResolveAny(object, operation, "object", ParameterHolders);
        const std::string wanted = RequireText(name, operation, "data property name");
        const DataProperty* found = FindDataPropertyOf(holder, wanted);
        if (!found)
            throw Error(std::string(operation) + ": " + KindName(holder.GetKind()) + " \"" +
                        holder.Name() + "\" has no data property \"" + wanted + "\".");
        return ToHandle(*found);
    });
}

extern "C" VUMHandle VUMGetObjects(VUMHandle listProperty, VUMHandle previous)
{
    const char* operation = "VUMGetObjects";
    return Call(operation, VUMHandle{}, [&] {
        const auto& objects =
            ResolveAs<ListProperty>(listProperty, Kind::ListProperty, operation, "list property")
                .Objects();
        auto next = objects.begin();
        // Nil starts the walk at the first object; otherwise the search finds the place of the
        // previous one by address. No position is kept between calls, so each step searches from
        // the front: walking 100 objects to the end takes about 5,000 comparisons. A loop that
        // destroys objects must fetch the next one before destroying the current one, as the walk
        // cannot go on from an object that has left the list.
        if (previous) {
            const Object& after = Resolve(previous, operation, "previous object");
            next = std::find_if(objects.begin(), objects.end(),
                                [&](const auto& entry) { return entry.get() == &after; });
            if (next == objects.end())
                throw Error(std::string(operation) + ": the previous object \"" + after.Name() +
                            "\" is not in this list.");
            ++next;
        }
        // Nil after the last object ends the walk and is no error, although it equals the fallback
        // given to Call. An empty list gives it on the first call.
        return next == objects.end() ? VUMHandle{} : ToHandle(**next);
    });
}

// Walks like VUMGetObjects, but over the list DataPropertiesOf picks. For an element that is its
// model's list, so passing the element or its model gives the same walk, and the two can even be
// mixed between steps.
extern "C" VUMHandle VUMGetDataProperties(VUMHandle object, VUMHandle previous)
{
    const char* operation = "VUMGetDataProperties";
    return Call(operation, VUMHandle{}, [&] {
        Object& holder = ResolveAny(object, operation, "object", ParameterHolders);
        const auto& properties = DataPropertiesOf(holder);
        auto next = properties.begin();
        if (previous) {
            const Object& after = Resolve(previous, operation, "previous data property");
            next = std::find_if(properties.begin(), properties.end(),
                                [&](const auto& entry) { return entry.get() == &after; });
            // Catches a previous handle taken from another holder, which is a live object but has
            // no place in this list. Without this test, stepping on from the end would be
            // undefined.
            if (next == properties.end())
                throw Error(std::string(operation) + ": the previous data property \"" +
                            after.Name() + "\" does not belong to " + KindName(holder.GetKind()) +
                            " \"" + holder.Name() + "\".");
            ++next;
        }
        return next == properties.end() ? VUMHandle{} : ToHandle(**next);
    });
}

extern "C" VUMHandle VUMGetModel(VUMHandle element)
{
    const char* operation = "VUMGetModel";
    return Call(operation, VUMHandle{}, [&] {
        return ToHandle(
            ResolveAs<Element>(element, Kind::Element, operation, "element").GetModel());
    });
}

extern "C" const char* VUMGetName(VUMHandle object)
{
    const char* operation = "VUMGetName";
    return Call(operation, static_cast<const char*>(nullptr), [&] {
        const Object& named = Resolve(object, operation, "object");
        // The text is copied for the calling thread under the object's id and the name slot, so
        // the pointer does not refer to the object's own string. Reading the description or
        // definition of the same object fills another slot and leaves this pointer alone.
        return ReturnText(named.Id(), NameText, named.Name());
    });
}

extern "C" const char* VUMGetShortDescription(VUMHandle object)
{
    const char* operation = "VUMGetShortDescription";
    return Call(operation, static_cast<const char*>(nullptr), [&] {
        const Object& described = Resolve(object, operation, "object");
        return ReturnText(described.Id(), DescriptionText, described.Description());
    });
}

extern "C" const char* VUMGetDefinitionString(VUMHandle dataProperty)
{
    const char* operation = "VUMGetDefinitionString";
    return Call(operation, static_cast<const char*>(nullptr), [&] {
        const DataProperty& property =
            ResolveAs<DataProperty>(dataProperty, Kind::DataProperty, operation, "data property");
        return ReturnText(property.Id(), DefinitionText, property.DefinitionString());
    });
}

// A property without a range gives nil without an error: that is no failure.
extern "C" VUMHandle VUMGetRange(VUMHandle dataProperty)
{
    const char* operation = "VUMGetRange";
    return Call(operation, VUMHandle{}, [&] {
        const Range* range =
            ResolveAs<DataProperty>(dataProperty, Kind::DataProperty, operation, "data property")
                .GetRange();
        // The range is optional, so the pointer is tested before it is dereferenced for ToHandle.
        return range ? ToHandle(*range) : VUMHandle{};
    });
}

extern "C" int VUMGetDatatype(VUMHandle range)
{
    const char* operation = "VUMGetDatatype";
    return Call(operation, 0, [&] {
        // The result does not depend on the range; it is resolved only so that a handle of another
        // kind fails instead of getting a datatype.
        ResolveAs<Range>(range, Kind::Range, operation, "range");
        return Range::StringList;
    });
}

// A range's count of texts; a curve's count of points; 1 for a number or a text.
extern "C" int VUMGetLength(VUMHandle rangeOrValue)
{
    const char* operation = "VUMGetLength";
    return Call(operation, 0, [&] {
        Object& object =
            ResolveAny(rangeOrValue, operation, "range or value", {Kind::Range, Kind::Value});
        // Kind separates ranges from values, and only then may the object be cast and a value's
        // type be read. An empty range or curve gives 0, the same number as the fallback for a
        // failed call.
        if (object.GetKind() == Kind::Range)
            return static_cast<int>(static_cast<Range&>(object).Strings().size());
        const Value& value = static_cast<Value&>(object);
        return value.type == Value::Type::Curve ? static_cast<int>(value.curve.size()) : 1;
    });
}

extern "C" const char* VUMGetString(VUMHandle range, int index)
{
    const char* operation = "VUMGetString";
    return Call(operation, static_cast<const char*>(nullptr), [&] {
        const Range& strings = ResolveAs<Range>(range, Kind::Range, operation, "range");
        CheckIndex(index, strings.Strings().size(), operation,
                   "the range \"" + strings.Name() + "\"");
        // The index itself serves as the slot. CheckIndex has kept it at 0 or more, so it cannot
        // meet the negative slots of the name, description and definition, and each string of the
        // range keeps a copy of its own.
        return ReturnText(strings.Id(), index, strings.Strings()[index]);
    });
}

extern "C" VUMHandle VUMGetValue(VUMHandle property)
{
    const char* operation = "VUMGetValue";
    return Call(operation, VUMHandle{}, [&] {
        Object& holder =
            ResolveAny(property, operation, "property", {Kind::DataProperty, Kind::CurveProperty});
        // Both kinds offer GetValue but are cast separately, each to its own class. What comes
        // back is a handle to a value object; its content is then read with VUMGetDouble,
        // VUMGetTriple or VUMGetTriples, depending on its type.
        return holder.GetKind() == Kind::DataProperty
                   ? ToHandle(static_cast<DataProperty&>(holder).GetValue())
                   : ToHandle(static_cast<CurveProperty&>(holder).GetValue());
    });
}

// A number; for a text chosen from a list, its index in the list.
extern "C" double VUMGetDouble(VUMHandle value)
{
    const char* operation = "VUMGetDouble";
    return Call(operation, 0.0, [&] {
        const Value& number = ValueArgument(value, operation);
        // Only curves are turned away; numbers and texts both carry their result in the number
        // member.
        if (number.type == Value::Type::Curve)
            throw Error(std::string(operation) + ": the value \"" + number.Name() +
                        "\" is a curve; read its points with VUMGetTriple.");
        return number.number;
    });
}

extern "C" VUMTriple VUMGetTriple(VUMHandle value, int index)
{
    const char* operation = "VUMGetTriple";
    return Call(operation, VUMTriple{0, 0, 0}, [&] {
        const Value& curve = CurveArgument(value, operation);
        // The index is checked after CurveArgument has made sure of the type, so a number or a
        // text is reported as no curve, not as a curve with too few points.
        CheckIndex(index, curve.curve.size(), operation, "the curve");
        return curve.curve[index];
    });
}

extern "C" int VUMGetTriples(VUMHandle value, VUMTriple* buffer, int capacity)
{
    const char* operation = "VUMGetTriples";
    return Call(operation, 0, [&] {
        const auto& points = CurveArgument(value, operation).curve;
        // A null buffer asks for the size, so a caller can allocate and call again. It is answered
        // before the capacity is looked at, which may then be anything.
        if (!buffer)
            return static_cast<int>(points.size());
        // Must precede the cast below: -1 as a size_t is the largest value there is, so the
        // minimum would be the full point count and the copy could run past the buffer.
        if (capacity < 0)
            throw Error(std::string(operation) + ": the capacity " + std::to_string(capacity) +
                        " is negative.");
        // Copies what fits and returns how much that was: 5 points with a capacity of 3 write the
        // first 3 and return 3. A result equal to the capacity may therefore mean that points were
        // left out; the size query tells.
        const std::size_t count = std::min(points.size(), static_cast<std::size_t>(capacity));
        std::copy_n(points.begin(), count, buffer);
        return static_cast<int>(count);
    });
}
