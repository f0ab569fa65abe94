// The numeric parameters of the drawn blocks, as an optimisation may free them: every parameter
// whose value is a number rather than a text chosen from a list.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct NumericParameter
{
    std::string Block;
    std::string Parameter;
    std::string Text;             // as written: a number, or an expression naming others
    std::optional<double> Number; // the text as a plain number; nothing for an expression
    double Value = 0;             // as the library evaluated it
    QString Description;          // the library's, which states the unit
};

// Of every block of Elements with a model, in drawing order, its numeric parameters in the
// library's order.
std::vector<NumericParameter> ReadNumericParameters();
