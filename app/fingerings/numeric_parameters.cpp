// The drawn blocks' numeric parameters, read from their library elements.
#include "fingerings/numeric_parameters.h"

#include "common/library_text.h"
#include "model/graphic_element.h"

#include <formats/library_circuit.h>

namespace {

// Walks the drawn blocks and collects the parameters the simulation library does not describe as a
// choice from a list of texts.
constexpr int StringListDatatype = 9;

} // namespace

std::vector<NumericParameter> ReadNumericParameters()
{
    std::vector<NumericParameter> numbers;
    for (const TgraphicElement* block : Elements) {
        const VUMHandle element = block->GetSimElement();
        // A block without a library element has no parameters to offer.
        if (!element)
            continue;
        for (const format::CircuitParameter& parameter : format::ReadLibraryParameters(element)) {
            const VUMHandle property =
                VUMFindDataProperty(element, parameter.Name.c_str(), nullptr);
            const VUMHandle range = VUMGetRange(property);
            // A property without a range is kept.
            if (range && VUMGetDatatype(range) == StringListDatatype)
                continue;
            // The values fill NumericParameter by position, so their order must follow its fields.
            numbers.push_back({block->GetName().toStdString(), parameter.Name, parameter.Value,
                               format::PlainNumber(parameter.Value),
                               VUMGetDouble(VUMGetValue(property)),
                               LibraryText(VUMGetShortDescription(property))});
        }
    }
    return numbers;
}
