// The assignment language's outer syntax: pieces between ";" holding "target = value".
#include "params/assignment_parser.h"

#include "base/error.h"
#include "base/text.h"

namespace vum::params {

// Cuts the text at each ";", trims the pieces and splits them at "=", in one pass from left to
// right. The first faulty piece ends the parse with an exception, so a caller gets the complete
// list or none.
std::vector<Assignment> ParseAssignments(const std::string& text)
{
    std::vector<Assignment> assignments;
    std::size_t start = 0;
    // Start may equal the size, as after a closing ";" or for an empty text: that last piece is
    // blank and skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text::Trim(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty())
            continue;
        // Only the first "=" splits, so "x = a == 2" gives the value "a == 2".
        const std::size_t equals = piece.find('=');
        if (equals == std::string::npos)
            throw Error("\"" + piece + "\": an assignment is written target = value.");
        Assignment assignment{text::Trim(piece.substr(0, equals)),
                              text::Trim(piece.substr(equals + 1))};
        if (assignment.target.empty())
            throw Error("\"" + piece + "\": the assignment names no parameter before \"=\".");
        if (assignment.value.empty())
            throw Error(assignment.target + ": the assignment gives no value after \"=\".");
        assignments.push_back(std::move(assignment));
    }
    if (assignments.empty())
        throw Error("The assignment text holds no assignment (target = value).");
    return assignments;
}

} // namespace vum::params
