// Parameter expressions: a fast path for plain numbers, muParser for everything else.
#include "params/expression.h"

#include "base/error.h"

#include <charconv>
#include <deque>
#include <memory>
#include <muParserDLL.h>
#include <vector>

namespace vum::params {
namespace {

// muParser would read "a = 3" as an assignment to a variable; a value never assigns.
bool HoldsAssignment(const std::string& expression)
{
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (expression[i] != '=')
            continue;
        const char before = i > 0 ? expression[i - 1] : ' ';
        const char after = i + 1 < expression.size() ? expression[i + 1] : ' ';
        if (after == '=') {
            ++i;
            continue;
        }
        if (before != '<' && before != '>' && before != '!')
            return true;
    }
    return false;
}

// Decimal numbers only: from_chars also reads "inf" and "nan", which are no values.
bool ReadPlainNumber(const std::string& expression, double& number)
{
    if (expression.empty() || expression.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return false;
    const char* first = expression.data();
    const char* last = first + expression.size();
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, last, number);
    return result.ec == std::errc() && result.ptr == last;
}

double* CreateVariable(const char*, void* userData)
{
    auto* slots = static_cast<std::deque<double>*>(userData);
    slots->push_back(0.0);
    return &slots->back();
}

// A muParser through its C interface, which a program linking the library statically may load
// only when the first expression needs it.
class MuParser
{
public:
    MuParser() : handle(mupCreate(muBASETYPE_FLOAT))
    {
        if (handle == nullptr)
            throw Error("Values that are expressions cannot be read: the expression reader "
                        "muParser cannot be loaded.");
        mupDefineNameChars(handle, ExpressionNameCharacters);
    }
    ~MuParser() { mupRelease(handle); }
    MuParser(const MuParser&) = delete;
    MuParser& operator=(const MuParser&) = delete;

    muParserHandle_t Handle() const { return handle; }

private:
    muParserHandle_t handle;
};

// Building a muParser costs more than reading a short expression with it, so each thread keeps
// its parsers: one per depth of the references being followed, which are read while the
// expression that names them is being read.
class ParserStack
{
public:
    ParserStack() : depth(Depth()) { ++depth; }
    ~ParserStack() { --depth; }
    ParserStack(const ParserStack&) = delete;
    ParserStack& operator=(const ParserStack&) = delete;

    muParserHandle_t Parser() const
    {
        thread_local std::vector<std::unique_ptr<MuParser>> parsers;
        while (parsers.size() < depth)
            parsers.push_back(std::make_unique<MuParser>());
        return parsers[depth - 1]->Handle();
    }

private:
    static std::size_t& Depth()
    {
        thread_local std::size_t nesting = 0;
        return nesting;
    }

    std::size_t& depth;
};

// muParser's C interface copies a message, which quotes the expression from the token it could
// not read to the end, into a buffer of 2048 bytes without a bound; values that could overrun it
// are refused before it reads them.
constexpr std::size_t MaxExpressionLength = 1000;

// Throws with muParser's message when the last call on parser failed.
void ThrowOnError(muParserHandle_t parser, const std::string& target, const std::string& expression)
{
    if (mupError(parser))
        throw Error(target + ": the value \"" + expression +
                    "\" cannot be read: " + mupGetErrorMsg(parser) + ".");
}

} // namespace

double EvaluateExpression(const std::string& target, const std::string& expression,
                          const Resolver& resolve, bool& usesNames)
{
    usesNames = false;
    double number = 0;
    if (ReadPlainNumber(expression, number))
        return number;
    if (HoldsAssignment(expression))
        throw Error(target + ": the value \"" + expression +
                    "\" cannot be read: a value may not "
                    "contain \"=\" (compare with \"==\").");
    if (expression.size() > MaxExpressionLength)
        throw Error(target + ": the value is longer than " + std::to_string(MaxExpressionLength) +
                    " characters, the most an expression may hold.");
    std::deque<double> slots; // a deque keeps the addresses muParser holds
    const ParserStack level;
    const muParserHandle_t parser = level.Parser();
    mupErrorReset(parser);
    mupClearVar(parser); // the variables of the expression read before point into its slots
    mupSetVarFactory(parser, CreateVariable, &slots);
    mupSetExpr(parser, expression.c_str());
    ThrowOnError(parser, target, expression);
    const int names = mupGetExprVarNum(parser);
    ThrowOnError(parser, target, expression);
    for (int i = 0; i < names; ++i) {
        const char* name = nullptr;
        double* slot = nullptr;
        mupGetExprVar(parser, unsigned(i), &name, &slot);
        ThrowOnError(parser, target, expression);
        usesNames = true;
        // The name lives in a buffer muParser reuses: resolving may read further expressions.
        *slot = resolve(std::string(name));
    }
    const double value = mupEval(parser);
    ThrowOnError(parser, target, expression);
    return value;
}

} // namespace vum::params
