// Following element renames in parameter expressions.
#include "params/element_renaming.h"

#include "params/expression.h"

#include <cctype>
#include <string_view>

namespace vum::params {
namespace {

// Carries an element's new name into the expressions that mention the old one. The text is cut
// into runs of name characters, the same set muParser is given, and only runs made of the old
// name, a dot and a parameter are changed. RenameElement renames in the simulator first, then
// rewrites the simulator's own properties and those of its elements.
bool IsNameCharacter(char c)
{
    return std::string_view(ExpressionNameCharacters).find(c) != std::string_view::npos;
}

// A name that can stand in an expression; one starting with a digit or "." reads as a number.
bool IsReferenceable(const std::string& name)
{
    if (name.empty() || name[0] == '.' || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!IsNameCharacter(c))
            return false;
    return true;
}

} // namespace

std::string RenameReferences(const std::string& expression, const std::string& oldName,
                             const std::string& newName)
{
    if (!IsReferenceable(oldName) || !IsReferenceable(newName))
        return expression;
    const std::string prefix = oldName + ".";
    std::string renamed;
    std::size_t position = 0;
    while (position < expression.size()) {
        if (!IsNameCharacter(expression[position])) {
            renamed += expression[position++];
            continue;
        }
        std::size_t end = position;
        while (end < expression.size() && IsNameCharacter(expression[end]))
            ++end;
        const std::string token = expression.substr(position, end - position);
        // With Cyl as the old name, "Cyl.radius" matches; "MyCyl.radius" is one token with another
        // start, and "Cyl.a.b" has a second dot, so both are kept.
        const bool refersToElement = token.size() > prefix.size() &&
                                     token.compare(0, prefix.size(), prefix) == 0 &&
                                     token.find('.', prefix.size()) == std::string::npos;
        renamed += refersToElement ? newName + token.substr(oldName.size()) : token;
        position = end;
    }
    return renamed;
}

void RenameElement(Simulator& simulator, Element& element, const std::string& newName)
{
    // Copied before the rename, since the rewriting below still needs the old name.
    const std::string oldName = element.Name();
    simulator.RenameElement(element, newName);
    // A new name does not alter any value, so the present number is handed back with the new text
    // instead of being evaluated again.
    auto rewrite = [&](const std::vector<std::unique_ptr<DataProperty>>& properties) {
        for (const auto& property : properties)
            if (property->HasReferences())
                property->AssignNumber(RenameReferences(property->Expression(), oldName, newName),
                                       property->GetValue().number, true);
    };
    rewrite(simulator.DataProperties());
    for (const auto& other : simulator.Elements())
        rewrite(other->GetModel().DataProperties());
}

} // namespace vum::params
