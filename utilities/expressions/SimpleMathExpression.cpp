/*
 * Compiles an infix text into a flat list of tokens in evaluation order, then runs that list on a
 * float stack. The constructor gives the scanner lambdas that forward its events to a Builder,
 * which appends to the expression's token list and holds waiting operators on its own stack;
 * Finish must follow a successful scan to flush them. Evaluation is const and works from the
 * finished tokens, asking the built-in table first and the caller's handler second. Parsing uses
 * the operator table and evaluation the built-in table, so a new operator needs an entry in both,
 * besides a scanner that reports it.
 */
#include "utilities/expressions/SimpleMathExpression.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace BraskEngine {

namespace {

using Operator = SimpleMathExpression::Operator;

// The operator table, in lookup order.
const std::array<Operator, 6>& _sOperators() {
    // FindOperator caches pointers to these entries, so the array must stay in place and not be
    // returned by value.
    static const std::array<Operator, 6> operators{{
        {"+", 1, true},
        {"-", 1, true},
        {"*", 2, true},
        {"/", 2, true},
        {"^", 3, false},
        {"~", 4, false},  // negation, the prefix "-"
    }};
    return operators;
}

// Keeps the prefix minus apart from the infix one in the token list. The scanner accepts "~"
// nowhere, so no expression text can spell it.
constexpr const char* NEGATION = "~";
constexpr const char* PLAIN_PARENTHESIS = "(";

// A built-in operator or function: how many values it takes (a the first, b the second) and its result.
struct BuiltIn {
    std::string_view name;
    // At most two: TryEvaluate pops into a two-element array, and PopValues refuses a count larger
    // than that.
    int operands;
    // Entries with one operand must ignore b, which then holds whatever an earlier token left in
    // the array.
    float (*apply)(float a, float b);
};

float Power(float a, float b) { return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b))); }

// min and max rest on a single comparison, which is false when either side is not-a-number, so b
// is chosen: max of NaN and 1 is 1, max of 1 and NaN is NaN.
const std::array<BuiltIn, 19> BUILT_INS{{
    {"+", 2, [](float a, float b) { return a + b; }},
    {"-", 2, [](float a, float b) { return a - b; }},
    {"*", 2, [](float a, float b) { return a * b; }},
    {"/", 2, [](float a, float b) { return a / b; }},
    {"^", 2, Power},
    {"min", 2, [](float a, float b) { return a < b ? a : b; }},
    {"max", 2, [](float a, float b) { return a > b ? a : b; }},
    {"atan2", 2, [](float a, float b) { return std::atan2(a, b); }},
    {"~", 1, [](float a, float) { return -a; }},
    {"abs", 1, [](float a, float) { return std::fabs(a); }},
    {"sign", 1, [](float a, float) { return engine::Mathf::Sign(a); }},
    {"int", 1, [](float a, float) { return static_cast<float>(engine::Mathf::TruncateToInt(a)); }},
    {"sqrt", 1, [](float a, float) { return std::sqrt(a); }},
    {"sin", 1, [](float a, float) { return std::sin(a); }},
    {"cos", 1, [](float a, float) { return std::cos(a); }},
    {"tan", 1, [](float a, float) { return std::tan(a); }},
    {"asin", 1, [](float a, float) { return std::asin(a); }},
    {"acos", 1, [](float a, float) { return std::acos(a); }},
    {"atan", 1, [](float a, float) { return std::atan(a); }},
}};

const BuiltIn* FindBuiltIn(std::string_view name) {
    for (const BuiltIn& builtIn : BUILT_INS) {
        if (builtIn.name == name) return &builtIn;
    }
    return nullptr;
}

std::string ParseFailure(const std::string& expr) { return "Failed to parse expression: " + expr; }

}  // namespace

// Turns the scanner's events into reverse Polish tokens (shunting-yard) with a stack of operators and
// of markers left by opening parentheses and function calls.
class SimpleMathExpression::Builder {
public:
    explicit Builder(SimpleMathExpression& expression) : _expression(expression) {}

    void OnNumber(const std::string& text, float value) { Tokens().push_back({text, value}); }
    void OnVariable(const std::string& name) { Tokens().push_back({name, std::nullopt}); }

    void OnOperator(const std::string& text, int arity) {
        if (arity < 0) {
            // A prefix operator has no left operand waiting, so nothing is popped before it is
            // pushed: "2^-x" becomes 2 x ~ ^.
            const Operator* negation = _expression.FindOperator(NEGATION);
            _stack.push_back(*negation);
            return;
        }
        // This test must come first, because the two lookups below dereference what FindOperator
        // returns without checking for null.
        if (!_expression.IsOperator(text)) throw engine::ArgumentError(ParseFailure(_expression._expr));
        const int precedence = _expression.GetOperatorPrecedence(text);
        const bool left = _expression.IsOperatorLeftAssociative(text);
        // The marker's precedence of 10 is above that of every operator, so without the first test
        // operators would pop it and escape their parentheses. Equal precedence pops only for
        // left-associative operators: "8-3-2" becomes 8 3 - 2 - and gives 3, while "2^3^2" becomes
        // 2 3 2 ^ ^ and gives 512.
        while (!_stack.empty() && _stack.back()._prec != OPERATOR_PRECEDENCE_OPEN_BRACKET &&
               (_stack.back()._prec > precedence || (_stack.back()._prec == precedence && _stack.back()._left))) {
            PopToTokens();
        }
        _stack.emplace_back(text, precedence, left);
    }

    void OnOpenParenthesis(const std::optional<std::string>& functionName) {
        _stack.emplace_back(functionName.value_or(PLAIN_PARENTHESIS), OPERATOR_PRECEDENCE_OPEN_BRACKET, false);
    }

    void OnCloseParenthesis() {
        PopOperatorsToMarker();
        if (_stack.empty()) {
            throw engine::ArgumentError("Unbalanced closing parenthesis in expression: " + _expression._expr);
        }
        Operator marker = std::move(_stack.back());
        _stack.pop_back();
        // A function is emitted after its arguments, so "max(1,2)" becomes 1 2 max; a plain
        // parenthesis leaves no token. No function can be named "(", since scanned names begin
        // with a letter or "_".
        if (marker._str != PLAIN_PARENTHESIS) Tokens().push_back({std::move(marker._str), std::nullopt});
    }

    // Completes the current argument but leaves the marker for the next one. Outside parentheses
    // this empties the stack without an error, so "1,2" leaves two values and TryEvaluate answers
    // false.
    void OnSeparator() { PopOperatorsToMarker(); }

    // What is left on the stack, top first, markers included.
    void Finish() {
        while (!_stack.empty()) PopToTokens();
    }

private:
    std::vector<RpnToken>& Tokens() { return _expression._rpnTokens; }

    void PopToTokens() {
        Tokens().push_back({std::move(_stack.back()._str), std::nullopt});
        _stack.pop_back();
    }

    void PopOperatorsToMarker() {
        while (!_stack.empty() && _stack.back()._prec != OPERATOR_PRECEDENCE_OPEN_BRACKET) PopToTokens();
    }

    SimpleMathExpression& _expression;
    std::vector<Operator> _stack;
};

void SimpleMathExpression::ValueStack::PushValues(std::span<const float> values) {
    _values.insert(_values.end(), values.begin(), values.end());
}

bool SimpleMathExpression::ValueStack::PopValues(int popCount, std::span<float> values) {
    if (popCount < 0 || _values.size() < static_cast<size_t>(popCount) ||
        values.size() < static_cast<size_t>(popCount)) {
        return false;
    }
    // The top of the stack is the last operand, hence the backward fill: after pushing 8 and then
    // 2, values becomes {8, 2} and "/" gives 4.
    for (int i = popCount - 1; i >= 0; --i) {
        values[static_cast<size_t>(i)] = _values.back();
        _values.pop_back();
    }
    return true;
}

// Under ALGEBRA "2x^2+3x-1" ends up as 2 x 2 ^ * 3 x * + 1 -. The scan position passed at the end
// is ignored, as failure is told by the return value.
SimpleMathExpression::SimpleMathExpression(std::string expr, EParseOptions parseOptions)
    : _expr(std::move(expr)), _parseOptions(parseOptions) {
    Builder builder(*this);
    const bool parsed = SimpleMathParser::ParseExpression(
        _expr, [&builder](const std::string& text, float value) { builder.OnNumber(text, value); },
        [&builder](const std::string& text, int arity) { builder.OnOperator(text, arity); },
        [&builder](const std::optional<std::string>& name) { builder.OnOpenParenthesis(name); },
        [&builder] { builder.OnCloseParenthesis(); }, [&builder](const std::string& name) { builder.OnVariable(name); },
        [&builder] { builder.OnSeparator(); }, [](int) {}, _parseOptions);
    if (!parsed) throw engine::ArgumentError(ParseFailure(_expr));
    builder.Finish();
}

const SimpleMathExpression::Operator* SimpleMathExpression::FindOperator(const std::string& opStr) {
    // The Builder asks for the same operator up to three times in a row, and this one-entry cache
    // answers the repeats. A failed lookup leaves the entry as it was.
    if (_cachedOp != nullptr && opStr == _cachedOpStr) return _cachedOp;
    for (const Operator& op : _sOperators()) {
        if (op._str == opStr) {
            _cachedOpStr = opStr;
            _cachedOp = &op;
            return _cachedOp;
        }
    }
    return nullptr;
}

bool SimpleMathExpression::TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const {
    result = 0.0f;
    // Numbers and built-ins raise the stack by at most one value per token, so only a handler that
    // pushes several can outgrow this reservation.
    ValueStack stack(_rpnTokens.size());
    std::array<float, 2> operands{};
    for (const RpnToken& token : _rpnTokens) {
        if (token._value) {
            const float value = *token._value;
            stack.PushValues({&value, 1});
            continue;
        }
        if (const BuiltIn* builtIn = FindBuiltIn(token._str)) {
            if (!stack.PopValues(builtIn->operands, operands)) return false;
            const float value = builtIn->apply(operands[0], operands[1]);
            stack.PushValues({&value, 1});
            continue;
        }
        // An unclosed "(" arrives here too: "(1+2" is stored as 1 2 + ( and the handler is offered
        // "(" as a name.
        if (!namedTokenHandler || !namedTokenHandler(token._str, stack)) {
            throw engine::InvalidOperationError("Unhandled token: " + token._str);
        }
    }
    // An empty text scans successfully and yields no tokens, so it ends here with a count of 0.
    if (stack.Count() != 1) return false;
    return stack.PopValues(1, {&result, 1});
}

float SimpleMathExpression::Evaluate(const DNamedTokenHandler& namedTokenHandler) const {
    float result = 0.0f;
    if (!TryEvaluate(namedTokenHandler, result)) {
        throw engine::InvalidOperationError("Failed to evaluate expression: " + _expr);
    }
    return result;
}

float SimpleMathExpression::EvaluateForX(float x) const {
    return Evaluate([x](const std::string& name, IValueStack& valueStack) {
        // Unknown functions get here as well, so foo(1) is reported with this message.
        if (name != "x" && name != "X") throw engine::ArgumentError("Unexpected variable: " + name);
        valueStack.PushValues({&x, 1});
        return true;
    });
}

// Scans the text anew on each call; keep an object to evaluate one text repeatedly. Despite the
// bool result, parse errors and unhandled tokens still throw.
bool SimpleMathExpression::TryEvaluate(const std::string& expr, EParseOptions parseOptions,
                                       const DNamedTokenHandler& namedTokenHandler, float& result) {
    return SimpleMathExpression(expr, parseOptions).TryEvaluate(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(const std::string& expr, EParseOptions parseOptions,
                                     const DNamedTokenHandler& namedTokenHandler) {
    return SimpleMathExpression(expr, parseOptions).Evaluate(namedTokenHandler);
}

float SimpleMathExpression::EvaluateForX(const std::string& expr, float x) {
    return SimpleMathExpression(expr, EParseOptions::ALGEBRA).EvaluateForX(x);
}

}  // namespace BraskEngine
