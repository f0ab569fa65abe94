// The type codes of instrument files: library model, name prefix and parameter literals.
#pragma once

#include <array>

namespace format {

// Code 4 names a branch file instead of an element.
constexpr int BranchTypeCode = 4;
constexpr int TerminationTypeCode = 7;

struct ElementKind
{
    int Code;
    const char* Model;
    const char* Prefix;
    // The parameter literal put before fields 1 to 4; nullptr where the code uses no such field.
    // The termination's field 1 is a choice, not a value (see InstrumentAssignmentText).
    std::array<const char*, 4> Literals;
};

// The kind of an element code, or nullptr for the branch code and codes outside 0 to 7.
const ElementKind* FindElementKind(int code);

} // namespace format
