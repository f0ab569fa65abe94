// A simulator: the frequency range and calculation settings as data properties, and the
// elements and circuits made within it.
#pragma once

#include "core/circuit.h"
#include "core/data_property.h"
#include "core/element.h"
#include "core/object.h"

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

    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements; }
    Element* FindElement(const std::string& name) const;
    Element& CreateElement(const std::string& name, const std::string& prototype);
    void ChangeElementModel(Element& element, const std::string& prototype);
    void RenameElement(Element& element, const std::string& name);
    void DestroyElement(Element& element);

    // Assignments skip the search for dependent parameters while there can be none.
    bool MayHaveReferences() const { return mayHaveReferences; }
    void NoteReferences(bool present) { mayHaveReferences = present; }

    Circuit& CreateCircuit(const std::string& name);
    void DestroyCircuit(Circuit& circuit);

private:
    void CheckNewElementName(const std::string& name, const Element* renamed) const;

    std::string name;
    std::string description;
    std::vector<std::unique_ptr<DataProperty>> properties;
    std::vector<std::unique_ptr<Element>> elements;
    // Imports look up and create elements by the hundred thousand.
    std::unordered_map<std::string, Element*> elementsByName;
    std::vector<std::unique_ptr<Circuit>> circuits;
    // Whether any number parameter may hold an expression with references; false once a scan
    // found none, true again when an assignment makes one.
    bool mayHaveReferences = false;
};

} // namespace vum
