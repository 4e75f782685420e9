#pragma once

#include "utilities/expressions/SimpleMathParser.h"

#include "engine/core/Delegate.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace BraskEngine {

// An infix expression, turned once into reverse Polish tokens (shunting-yard) and evaluated any number
// of times on a float stack. Built in: + - * / ^ (right-associative), the prefix "-" (binding tighter
// than ^: -x^2 is (-x)^2; "-" before digits is part of the number), min, max, atan2(y, x), abs, sign,
// int (toward zero), sqrt, sin, cos, tan, asin, acos, atan (radians). Every other name goes to the
// caller's handler: a variable pushes its value, a function pops its arguments and pushes its result.
// Names are case-sensitive and a built-in name is always the built-in.
//   SimpleMathExpression::EvaluateForX("2x^2+3x-1", 2.0f) == 13.0f
//
// Errors: a text that does not scan, or a closing parenthesis without an open one, throws
// engine::ArgumentError from the constructor ("Failed to parse expression: " + text); a token that
// neither the built-ins nor the handler know throws engine::InvalidOperationError ("Unhandled token: " +
// token); EvaluateForX throws engine::ArgumentError ("Unexpected variable: " + name) for names other than
// x and X. Division by zero and the like give infinities or not-a-number, no error.
class SimpleMathExpression {
public:
    using EParseOptions = SimpleMathParser::EParseOptions;

    // Precedence of the marker an opening parenthesis or a function call leaves on the operator stack.
    static constexpr int OPERATOR_PRECEDENCE_OPEN_BRACKET = 10;

    class Operator {
    public:
        Operator(std::string str, int prec, bool left) : _str(std::move(str)), _prec(prec), _left(left) {}

        std::string _str;
        int _prec;
        bool _left;  // left-associative
    };

    struct RpnToken {
        std::string _str;
        std::optional<float> _value;  // numbers only
    };

    // The stack the evaluation hands to the handler.
    class IValueStack {
    public:
        virtual ~IValueStack() = default;
        // Pushes values[0], values[1], ... in that order.
        virtual void PushValues(std::span<const float> values) = 0;
        // Pops popCount values into values[popCount - 1] down to values[0] (values[0] is the deepest: the
        // first operand); false, popping nothing, when fewer are on the stack or values is too short.
        virtual bool PopValues(int popCount, std::span<float> values) = 0;
    };

    class ValueStack final : public IValueStack {
    public:
        explicit ValueStack(size_t capacity) { _values.reserve(capacity); }
        void PushValues(std::span<const float> values) override;
        bool PopValues(int popCount, std::span<float> values) override;
        size_t Count() const { return _values.size(); }

    private:
        std::vector<float> _values;
    };

    // Offered every token that is neither a number nor a built-in; true when it handled the token.
    using DNamedTokenHandler = engine::Delegate<bool(const std::string& name, IValueStack& valueStack)>;

    SimpleMathExpression(std::string expr, EParseOptions parseOptions);

    const std::string& Expression() const { return _expr; }
    EParseOptions ParseOptions() const { return _parseOptions; }
    const std::vector<RpnToken>& Tokens() const { return _rpnTokens; }

    // False with result 0 when a built-in finds too few values or the stack does not end with exactly one.
    bool TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    // As TryEvaluate, throwing engine::InvalidOperationError ("Failed to evaluate expression: " + text)
    // instead of answering false.
    float Evaluate(const DNamedTokenHandler& namedTokenHandler) const;
    // x and X are x.
    float EvaluateForX(float x) const;

    static bool TryEvaluate(const std::string& expr, EParseOptions parseOptions,
                            const DNamedTokenHandler& namedTokenHandler, float& result);
    static float Evaluate(const std::string& expr, EParseOptions parseOptions,
                          const DNamedTokenHandler& namedTokenHandler);
    // With ALGEBRA.
    static float EvaluateForX(const std::string& expr, float x);

private:
    class Builder;

    const Operator* FindOperator(const std::string& opStr);
    bool IsOperator(const std::string& token) { return FindOperator(token) != nullptr; }
    int GetOperatorPrecedence(const std::string& op) { return FindOperator(op)->_prec; }
    bool IsOperatorLeftAssociative(const std::string& op) { return FindOperator(op)->_left; }

    std::string _expr;
    EParseOptions _parseOptions;
    std::vector<RpnToken> _rpnTokens;
    std::string _cachedOpStr;
    const Operator* _cachedOp = nullptr;
};

}  // namespace BraskEngine
