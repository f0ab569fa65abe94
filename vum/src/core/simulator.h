// A simulator: the frequency range and calculation settings as data properties, and the
// elements and circuits made within it.
#pragma once

#include "core/circuit.h"
#include "core/data_property.h"
#include "core/element.h"
#include "core/object.h"
#include "core/reference_index.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vum {

class Simulator : public Object
{
public:
    // Throws vum::Error for a domain or wave type the library does not offer.
    Simulator(std::string name, const std::string& domain, const std::string& waveType);
    ~Simulator() override;

    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }

    const std::vector<std::unique_ptr<DataProperty>>& DataProperties() const { return properties; }
    // Exact name first, then with letter case ignored; nullptr when there is none.
    DataProperty* FindDataProperty(const std::string& name) const;
    // The parameter an assignment target names ("Cyl.length" or "FrequencyStep");
    // throws vum::Error naming the target when there is none.
    DataProperty& ResolveTarget(const std::string& target) const;

    // The element an assignment target names ("Cyl" of "Cyl.length"); nullptr for a simulator
    // parameter's target or an unknown element.
    Element* ElementOfTarget(const std::string& target) const;

    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements; }
    Element* FindElement(const std::string& name) const;
    Element& CreateElement(const std::string& name, const std::string& prototype);
    // The parameters that referred to the element's old parameters keep their values as
    // numbers (see FreezeReferencesTo).
    void ChangeElementModel(Element& element, const std::string& prototype);
    void RenameElement(Element& element, const std::string& name);
    // The parameters of other elements and the settings that referred to it keep their values
    // as numbers (see FreezeReferencesTo).
    void DestroyElement(Element& element);
    // Which parameters refer to which elements; assignments keep it up to date.
    ReferenceIndex& References() { return references; }

    // Assignments skip the search for dependent parameters while there can be none.
    bool MayHaveReferences() const { return mayHaveReferences; }
    void NoteReferences(bool present) { mayHaveReferences = present; }

    Circuit& CreateCircuit(const std::string& name);
    void DestroyCircuit(Circuit& circuit);

private:
    void CheckNewElementName(const std::string& name, const Element* renamed) const;
    // Before the element's parameters go, every expression naming them becomes its value,
    // written so that it reads back to the same number: no expression is left referring to a
    // parameter that is gone, and every value and calculation stays as it was.
    void FreezeReferencesTo(const Element& element);

    std::string name;
    std::string description;
    std::vector<std::unique_ptr<DataProperty>> properties;
    std::vector<std::unique_ptr<Element>> elements;
    // Imports look up and create elements by the hundred thousand.
    std::unordered_map<std::string, Element*> elementsByName;
    std::vector<std::unique_ptr<Circuit>> circuits;
    ReferenceIndex references;
    // Whether any number parameter may hold an expression with references; false once a scan
    // found none, true again when an assignment makes one.
    bool mayHaveReferences = false;
};

} // namespace vum
