// Splitting an assignment text "target = value; ..." into its assignments.
#pragma once

#include <string>
#include <vector>

namespace vum::params {

struct Assignment
{
    std::string target; // trimmed
    std::string value;  // trimmed, as written
};

// Assignments are ended or separated by ";"; blank pieces are skipped. Throws vum::Error for a
// piece without "=", an empty target or an empty value, naming the piece.
std::vector<Assignment> ParseAssignments(const std::string& text);

} // namespace vum::params
