// Parameter ranges of the library's calculation, for numbers given in Python.
#include "parameter_limits.h"

#include "library_text.h"
#include "parameter_text.h"

namespace pyvum {

namespace {

struct ParameterLimit
{
    const char* Parameter;
    double Lowest, Highest;
    const char* Unit;
    const char* Range; // for the message
};

// As the library's calculation checks them; an expression is left to it.
constexpr ParameterLimit ParameterLimits[] = {
    {"radius", 1e-4, 1e4, " cm", "a radius lies between 0.0001 cm and 10000 cm"},
    {"r1", 1e-4, 1e4, " cm", "a radius lies between 0.0001 cm and 10000 cm"},
    {"r2", 1e-4, 1e4, " cm", "a radius lies between 0.0001 cm and 10000 cm"},
    {"flare", 0.01, 100, "", "a flare lies between 0.01 and 100"},
};

} // namespace

void CheckParameterNumber(const std::string& parameter, double number, const std::string& target)
{
    for (const ParameterLimit& limit : ParameterLimits)
        if (parameter == limit.Parameter && !(number >= limit.Lowest && number <= limit.Highest))
            throw LibraryError(target + ": " + NumberText(number) + limit.Unit +
                               " is outside what the library calculates: " + limit.Range);
}

} // namespace pyvum
