// Evaluation of one parameter expression with muParser. Names in the expression (which may
// contain dots, "Cyl.radius") are handed to a resolver for their values.
#pragma once

#include <functional>
#include <string>

namespace vum::params {

using Resolver = std::function<double(const std::string& name)>;

// The characters of names in expressions: a target such as "Cyl.radius" is one name.
inline constexpr const char* ExpressionNameCharacters =
    "0123456789_.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Throws vum::Error, starting with target, when the expression cannot be read. Errors thrown
// by resolve pass through unchanged. usesNames reports whether any name was resolved.
double EvaluateExpression(const std::string& target, const std::string& expression,
                          const Resolver& resolve, bool& usesNames);

} // namespace vum::params
