// The type codes of instrument files: library model, name prefix and parameter literals.
#include "import/format/element_kind.h"

namespace format {
namespace {

// Maps a type code to its model, name prefix and literals through a constant table, so the
// returned pointers stay valid for the whole run. Code 4 has no row because it marks a branch.
// Unused literals must come last in a row: InstrumentAssignmentText stops at the first nullptr.
constexpr ElementKind Kinds[] = {
    {0, "BoreJump", "BJ", {".r1=", ".r2=", nullptr, nullptr}},
    {1, "Cylinder", "Cyl", {".length=", ".radius=", nullptr, nullptr}},
    {2, "Cone", "Con", {".length=", ".r1=", ".r2=", nullptr}},
    {3, "Besselhorn", "Bes", {".length=", ".r1=", ".r2=", ".flare="}},
    {5, "BentCylinder", "BCyl", {".length=", ".radius=", ".bendradius=", nullptr}},
    {6, "BentCone", "BCon", {".length=", ".r1=", ".r2=", ".bendradius="}},
    {7, "TerminationModel", "Term", {".termination=", nullptr, nullptr, nullptr}},
};

} // namespace

const ElementKind* FindElementKind(int code)
{
    for (const ElementKind& kind : Kinds)
        if (kind.Code == code)
            return &kind;
    return nullptr;
}

} // namespace format
