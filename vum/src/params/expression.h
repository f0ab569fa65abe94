// Evaluation of one parameter expression with muParser. Names in the expression (which may
// contain dots, "Cyl.radius") are handed to a resolver for their values.
#pragma once

#include <functional>
#include <string>

namespace vum::params {

using Resolver = std::function<double(const std::string& name)>;

// Throws vum::Error, starting with target, when the expression cannot be read. Errors thrown
// by resolve pass through unchanged. usesNames reports whether any name was resolved.
double EvaluateExpression(const std::string& target, const std::string& expression,
                          const Resolver& resolve, bool& usesNames);

} // namespace vum::params
