/*
 * Checks a small expression language from the finished value down to the single scanner steps. A
 * text is scanned into events, these are ordered into reverse Polish tokens, and the tokens are
 * evaluated on a value stack, with a caller's handler serving names that are not built in. The
 * tests follow the same split: a text can fail while the expression is constructed or later while
 * it is evaluated, and each failure has its own error type and message. Parse options choose
 * between program texts, with long names and explicit operators, and algebra texts, with single
 * letters and implied products.
 */
#include "utilities/expressions/SimpleMathExpression.h"
#include "utilities/expressions/SimpleMathParser.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using BraskEngine::SimpleMathExpression;
using BraskEngine::SimpleMathParser::EParseOptions;
namespace Parser = BraskEngine::SimpleMathParser;

constexpr float PI = std::numbers::pi_v<float>;

// The message of the error `call` throws as E, or "" when it throws none.
template <class E, class F>
std::string ErrorOf(F&& call) {
    // Catches E and types derived from it. An error of an unrelated type passes through and fails
    // the test, and a call that throws nothing yields "", which matches none of the expected
    // messages.
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

std::string TokenText(const SimpleMathExpression& expression) {
    std::string text;
    // Joins the tokens with single spaces, so 1+2*3 reads "1 2 3 * +".
    for (const auto& token : expression.Tokens()) text += (text.empty() ? "" : " ") + token._str;
    return text;
}

TEST(SimpleMathExpressionTests, ProgramTextsEvaluateWithThePrecedenceAndAssociativityOfTheTable) {
    struct Case {
        const char* text;
        float value;
    };
    // Equal operators group from the left, so 8-3-2 is (8-3)-2 = 3, except ^, which groups from
    // the right: 2^3^2 is 2^9 = 512. A leading minus binds tighter than ^, so -3^2 is (-3)^2 = 9.
    // After an operator a minus is a sign, so 2--3 is 5.
    const Case cases[] = {
        {"2^3^2", 512},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"1-2+3", 2},
        {"2*(3+4)", 14},
        {"-3^2", 9},
        {"2 - -3", 5},
        {"2*-3", -6},
        {"2--3", 5},
        {"2^-1", 0.5f},
        {"-(2+3)", -5},
        {"--2", 2},
        {"-(-(4))", 4},
        {"max(1, 7)", 7},
        {"min(3,1)", 1},
        {"abs(-4)", 4},
        {"sqrt(16)", 4},
        {"cos(0)", 1},
        {"tan(0)", 0},
        {"acos(1)", 0},
        {"atan2(1,0)", PI / 2},
        {"asin(1)", PI / 2},
        {"atan(1)", PI / 4},
        {"int(-2.7)", -2},
        {"int(2.7)", 2},
        {"sign(0)", 1},
        {"sign(-0.5)", -1},
        {"2 3", 23},  // white space goes before scanning
        {"max(2,3)*min(4,5)", 12},
        {".5+5.", 5.5f},
        {"sin(0", 0},                         // an unclosed call is a call
        {"2,sin", std::sin(2.0f)},            // a built-in name is the built-in even as a variable
        {"int(99999999999)", 2147483647.0f},  // beyond the int range: its largest value
    };
    // The empty handler is enough here, because the built-in functions need none.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate(c.text, EParseOptions::PROGRAM, {}), c.value) << c.text;
}

TEST(SimpleMathExpressionTests, TheTokensComeInReversePolishOrder) {
    struct Case {
        const char* text;
        EParseOptions options;
        const char* tokens;
    };
    // A left-grouping operator is written out before the next of equal rank arrives, giving "8 3 -
    // 2 -", while ^ waits, giving "2 3 2 ^ ^". A function follows its arguments, and commas and
    // matched parentheses leave no token. The sign has its own token "~", so evaluation can tell
    // it from the subtraction "-".
    const Case cases[] = {
        {"2^3^2", EParseOptions::PROGRAM, "2 3 2 ^ ^"},
        {"8-3-2", EParseOptions::PROGRAM, "8 3 - 2 -"},
        {"1+2*3", EParseOptions::PROGRAM, "1 2 3 * +"},
        {"max(1,2)", EParseOptions::PROGRAM, "1 2 max"},
        {"-x^2", EParseOptions::ALGEBRA, "x ~ 2 ^"},
        {"2x^2+3x-1", EParseOptions::ALGEBRA, "2 x 2 ^ * 3 x * + 1 -"},
        {"f(1,g(2),3)", EParseOptions::PROGRAM, "1 2 g 3 f"},
        {"(1+2", EParseOptions::PROGRAM, "1 2 + ("},  // an unclosed "(" stays as a token
        {"", EParseOptions::PROGRAM, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TokenText(SimpleMathExpression(c.text, c.options)), c.tokens) << c.text;
}

TEST(SimpleMathExpressionTests, AlgebraTextsMultiplyImplicitlyAndReadSingleLetters) {
    struct Case {
        const char* text;
        float x;
        float value;
    };
    // An implied product ranks the same as a written one: x/2x with x = 4 is (4/2)*4 = 8, not 4/8.
    // Upper and lower case X are the same variable. A letter before a parenthesis is multiplied,
    // so x(2) with x = 5 is 10, but sin(x) is still a call.
    const Case cases[] = {
        {"2x^2+3x-1", 2, 13}, {"X(X+1)", 3, 12}, {"sin(x)", 0, 0}, {"xX", 2, 4},     {"x(2)", 5, 10},
        {"2(3)", 0, 6},       {"(2)(3)", 0, 6},  {"-x^2", 3, 9},   {"2x3", 1.5f, 9}, {"x/2x", 4, 8},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX(c.text, c.x), c.value) << c.text;
    const SimpleMathExpression once("x^2-1", EParseOptions::ALGEBRA);
    EXPECT_FLOAT_EQ(once.EvaluateForX(3), 8);  // one expression, evaluated again and again
    EXPECT_FLOAT_EQ(once.EvaluateForX(-2), 3);
}

TEST(SimpleMathExpressionTests, TheHandlerServesVariablesAndFunctions) {
    float seen = 0.0f;
    // The contract of a handler: pop the arguments, push one result and return true. Returning
    // false reports the name as not handled, which ends the evaluation with an error.
    const SimpleMathExpression::DNamedTokenHandler handler = [&seen](const std::string& name,
                                                                     SimpleMathExpression::IValueStack& stack) {
        if (name == "width") {
            const float value = 5.0f;
            stack.PushValues({&value, 1});
            return true;
        }
        if (name == "foo") {
            float argument = 0.0f;
            // A pop fails when the stack holds too few values, so a call with missing arguments is
            // passed on as not handled.
            if (!stack.PopValues(1, {&argument, 1})) return false;
            seen = argument;
            const float result = argument * 2.0f;
            stack.PushValues({&result, 1});
            return true;
        }
        if (name == "sum3") {
            float values[3] = {};
            if (!stack.PopValues(3, values)) return false;
            // For sum3(1,2,3) this is 100 + 20 + 3 = 123; any other argument order would give a
            // different number.
            const float result = values[0] * 100 + values[1] * 10 + values[2];  // values[0] is the first argument
            stack.PushValues({&result, 1});
            return true;
        }
        return false;
    };
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("foo(3)", EParseOptions::PROGRAM, handler), 6);
    EXPECT_FLOAT_EQ(seen, 3);
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("width*2", EParseOptions::PROGRAM, handler), 10);
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("sum3(1,2,3)", EParseOptions::PROGRAM, handler), 123);
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("_w+1", EParseOptions::PROGRAM,
                                                   [](const std::string& name, SimpleMathExpression::IValueStack& s) {
                                                       const float one = 1.0f;
                                                       s.PushValues({&one, 1});
                                                       return name == "_w";
                                                   }),
                    2);
    // The handler serves width, and the error names only the token that was refused.
    EXPECT_EQ(ErrorOf<engine::InvalidOperationError>(
                  [&] { SimpleMathExpression::Evaluate("width+height", EParseOptions::PROGRAM, handler); }),
              "Unhandled token: height");
    // An empty handler counts as one that refuses each name, so the caller gets the same kind of
    // error.
    EXPECT_EQ(ErrorOf<engine::InvalidOperationError>(
                  [] { SimpleMathExpression::Evaluate("bar(1)", EParseOptions::PROGRAM, {}); }),
              "Unhandled token: bar");
    // An unclosed plain parenthesis passes construction and fails only here, as a token nobody
    // serves. The unclosed call sin(0 evaluates, because its parenthesis belongs to the function.
    EXPECT_EQ(ErrorOf<engine::InvalidOperationError>(
                  [] { SimpleMathExpression::Evaluate("(1+2", EParseOptions::PROGRAM, {}); }),
              "Unhandled token: (");
    // EvaluateForX serves x alone. Another variable is an ArgumentError, unlike the
    // InvalidOperationError for a name refused by a handler.
    EXPECT_EQ(ErrorOf<engine::ArgumentError>([] { SimpleMathExpression::EvaluateForX("2*y", 1); }),
              "Unexpected variable: y");
}

TEST(SimpleMathExpressionTests, LeftoverValuesFailTheEvaluation) {
    // All of these can be constructed, but evaluation must end with exactly one value. "2+",
    // "max(1)", "sin" and "-" lack operands, the empty text leaves no value, and "1,2" leaves two.
    const char* failing[] = {"2+", "", "max(1)", "1,2", "sin", "-"};
    for (const char* text : failing) {
        // Starts at 99 to show that a failed evaluation overwrites the result with 0 instead of
        // leaving it alone.
        float result = 99.0f;
        EXPECT_FALSE(SimpleMathExpression::TryEvaluate(text, EParseOptions::PROGRAM, {}, result)) << text;
        EXPECT_EQ(result, 0.0f);
        EXPECT_EQ(ErrorOf<engine::InvalidOperationError>(
                      [text] { SimpleMathExpression::Evaluate(text, EParseOptions::PROGRAM, {}); }),
                  std::string("Failed to evaluate expression: ") + text);
    }
    float result = 0.0f;
    EXPECT_TRUE(SimpleMathExpression::TryEvaluate("1+1", EParseOptions::PROGRAM, {}, result));
    EXPECT_EQ(result, 2.0f);
}

TEST(SimpleMathExpressionTests, FloatResultsOfBadArithmeticAreNoErrors) {
    EXPECT_EQ(SimpleMathExpression::Evaluate("1/0", EParseOptions::PROGRAM, {}),
              std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(SimpleMathExpression::Evaluate("sqrt(-1)", EParseOptions::PROGRAM, {})));
    EXPECT_TRUE(std::isnan(SimpleMathExpression::Evaluate("asin(2)", EParseOptions::PROGRAM, {})));
    // 0/0 is NaN, which has no integer value; int turns it into 0.
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("int(0/0)", EParseOptions::PROGRAM, {}), 0.0f);
    // 1 followed by 50 zeros is above the largest float, about 3.4e38, and becomes infinity. In
    // the other direction 1e-61 is below the smallest positive float and becomes 0.
    EXPECT_EQ(SimpleMathExpression::Evaluate("1" + std::string(50, '0'), EParseOptions::PROGRAM, {}),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(SimpleMathExpression::Evaluate("0." + std::string(60, '0') + "1", EParseOptions::PROGRAM, {}), 0.0f);
}

TEST(SimpleMathExpressionTests, TextsThatDoNotScanFailTheConstruction) {
    struct Case {
        const char* text;
        EParseOptions options;
    };
    // The options decide some of these: 2x needs implied products, and xy with single letters
    // alone is two variables with no operator between them. In 1.2.3 the number ends after 1.2,
    // and a second number may not follow directly. An operator other than a minus cannot open a
    // text.
    const Case cases[] = {
        {"2$", EParseOptions::PROGRAM},
        {"5%2", EParseOptions::PROGRAM},
        {"5 % 2", EParseOptions::ALGEBRA},
        {"2x", EParseOptions::NONE},
        {"1\t+2", EParseOptions::PROGRAM},
        {"*2", EParseOptions::PROGRAM},
        {"xy", EParseOptions::SINGLE_LETTER_VARIABLES},
        {"_a", EParseOptions::ALGEBRA},
        {"2é", EParseOptions::PROGRAM},
        {"1.2.3", EParseOptions::PROGRAM},
        {"(,)", EParseOptions::PROGRAM},
    };
    for (const Case& c : cases) {
        // The message quotes the text as it was given, so "5 % 2" keeps its spaces although they
        // are dropped for scanning.
        EXPECT_EQ(ErrorOf<engine::ArgumentError>([&c] { SimpleMathExpression(c.text, c.options); }),
                  std::string("Failed to parse expression: ") + c.text)
            << c.text;
    }
    // With a space anywhere every white space goes, tabs included.
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("1 \t+2", EParseOptions::PROGRAM, {}), 3);
    // The ordinary space also lets the no-break space and the line end go.
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("1 +\u00A02\n", EParseOptions::PROGRAM, {}), 3);
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("2x", 4), 8);
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("1.2*.3", EParseOptions::ALGEBRA, {}), 0.36f);
    // The scanner does not balance parentheses, so a surplus closing one is found when the tokens
    // are put in order, and it has a message of its own.
    EXPECT_EQ(ErrorOf<engine::ArgumentError>([] { SimpleMathExpression("1)", EParseOptions::PROGRAM); }),
              "Unbalanced closing parenthesis in expression: 1)");
    EXPECT_EQ(ErrorOf<engine::ArgumentError>([] { SimpleMathExpression("max(1,2))", EParseOptions::PROGRAM); }),
              "Unbalanced closing parenthesis in expression: max(1,2))");
}

TEST(SimpleMathParserTests, TheScannerReportsInTextOrder) {
    std::vector<std::string> events;
    // Records each callback as a short text: n for a number, o for an operator with its arity, "("
    // with the function name if there is one, and v for a variable. The list is cleared first, so
    // it holds the events of the latest scan only.
    const auto scan = [&events](const std::string& text, EParseOptions options) {
        events.clear();
        return Parser::ParseExpression(
            text,
            [&events](const std::string& number, float value) {
                events.push_back("n" + number + "=" + std::to_string(value));
            },
            [&events](const std::string& op, int arity) { events.push_back("o" + op + std::to_string(arity)); },
            [&events](const std::optional<std::string>& name) { events.push_back("(" + name.value_or("")); },
            [&events] { events.push_back(")"); }, [&events](const std::string& name) { events.push_back("v" + name); },
            [&events] { events.push_back(","); }, [&events](int end) { events.push_back("end" + std::to_string(end)); },
            options);
    };
    // "o--1" is the operator "-" with arity -1, a sign, and "o+0" is a binary plus. The end index
    // 11 is the length of the text.
    EXPECT_TRUE(scan("max(1,-x)+2", EParseOptions::PROGRAM));
    EXPECT_EQ(events,
              (std::vector<std::string>{"(max", "n1=1.000000", ",", "o--1", "vx", ")", "o+0", "n2=2.000000", "end11"}));
    // The two "o*0" events stand for products that the text does not spell out. The parenthesis
    // after x carries no name, as it opens a group and not a call.
    EXPECT_TRUE(scan("2x(y)", EParseOptions::ALGEBRA));
    EXPECT_EQ(events, (std::vector<std::string>{"n2=2.000000", "o*0", "vx", "o*0", "(", "vy", ")", "end5"}));
    // The end callback also runs on failure and gives the index of the character that stopped the
    // scan, here the $ at 3.
    EXPECT_FALSE(scan("12+$3", EParseOptions::PROGRAM));
    EXPECT_EQ(events.back(), "end3");
    EXPECT_TRUE(scan("", EParseOptions::PROGRAM));
    EXPECT_EQ(events, (std::vector<std::string>{"end0"}));
    EXPECT_FALSE(scan("1 + $", EParseOptions::PROGRAM));
    EXPECT_EQ(events.back(), "end2");                 // an index in the text without its white space
    EXPECT_TRUE(scan("2+", EParseOptions::PROGRAM));  // a text may end after an operator
    EXPECT_TRUE(scan("((", EParseOptions::PROGRAM));  // parentheses are not balanced here
    // A caller may leave out the callbacks it does not need.
    EXPECT_TRUE(Parser::ParseExpression("max(1,-x)+2", {}, {}, {}, {}, {}, {}, {}, EParseOptions::PROGRAM));
    EXPECT_FALSE(Parser::ParseExpression("2$", {}, {}, {}, {}, {}, {}, {}, EParseOptions::PROGRAM));
}

TEST(SimpleMathParserTests, NumbersOperatorsAndNames) {
    struct NumberCase {
        const char* text;
        int start;
        bool found;
        int length;
        float value;
    };
    // Columns are the text, the start index, whether a number is found, its length and its value.
    // A sign belongs to the number, so "-.5" has length 3, but a sign or a point without digits is
    // no number. A start beyond the end is simply not found.
    const NumberCase numbers[] = {
        {"-.5", 0, true, 3, -0.5f}, {"5.", 0, true, 2, 5}, {"1.2.3", 0, true, 3, 1.2f},
        {"x12", 1, true, 2, 12},    {".", 0, false, 0, 0}, {"-", 0, false, 0, 0},
        {"-x", 0, false, 0, 0},     {"", 0, false, 0, 0},  {"3", 5, false, 0, 0},
    };
    for (const NumberCase& c : numbers) {
        // Both start at -1 to show that a failed match sets them to 0.
        int length = -1;
        float value = -1;
        EXPECT_EQ(Parser::IsNumber(c.text, c.start, length, value), c.found) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }

    int length = -1;
    int arity = 7;
    // The third argument decides how a minus is read: true makes it binary with arity 0, false
    // makes it a sign with arity -1. There is no unary plus, so "+" is refused when that argument
    // is false.
    EXPECT_TRUE(Parser::IsOperator("-", 0, true, length, arity));
    EXPECT_EQ(arity, 0);
    EXPECT_TRUE(Parser::IsOperator("-", 0, false, length, arity));
    EXPECT_EQ(arity, -1);
    EXPECT_EQ(length, 1);
    EXPECT_FALSE(Parser::IsOperator("+", 0, false, length, arity));
    EXPECT_FALSE(Parser::IsOperator("%", 0, true, length, arity));  // no operator of the language
    EXPECT_EQ(length, 0);

    struct NameCase {
        const char* text;
        EParseOptions options;
        bool found;
        const char* name;
        bool isFunction;
    };
    // With single letters "xy" yields just x, while a built-in such as sin is still read whole. In
    // ALGEBRA x(2) is a variable, leaving room for the implied product; with single letters alone
    // it is a function. A name that is not found comes back empty and not as a function.
    const NameCase names[] = {
        {"width2_b+1", EParseOptions::PROGRAM, true, "width2_b", false},
        {"sin(x)", EParseOptions::PROGRAM, true, "sin", true},
        {"_x", EParseOptions::PROGRAM, true, "_x", false},
        {"_x", EParseOptions::SINGLE_LETTER_VARIABLES, false, "", false},
        {"xy", EParseOptions::SINGLE_LETTER_VARIABLES, true, "x", false},
        {"sin(x)", EParseOptions::ALGEBRA, true, "sin", true},
        {"x(2)", EParseOptions::ALGEBRA, true, "x", false},
        {"x(2)", EParseOptions::SINGLE_LETTER_VARIABLES, true, "x", true},
        {"9a", EParseOptions::PROGRAM, false, "", false},
    };
    for (const NameCase& c : names) {
        std::string name = "?";
        // Starts as the opposite of the expected value, so the check fails if IsName leaves the
        // flag unset.
        bool isFunction = !c.isFunction;
        EXPECT_EQ(Parser::IsName(c.text, 0, length, name, isFunction, c.options), c.found) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(isFunction, c.isFunction) << c.text;
    }
}

TEST(SimpleMathExpressionTests, TheValueStackRefusesShortPops) {
    SimpleMathExpression::ValueStack stack(4);
    const float pushed[] = {1, 2, 3};
    stack.PushValues(pushed);
    float popped[2] = {};
    // Popping two of 1, 2, 3 gives {2, 3}: values come out in the order they were pushed, which is
    // why a handler finds its first argument at index 0.
    EXPECT_TRUE(stack.PopValues(2, popped));
    EXPECT_EQ(popped[0], 2.0f);  // the deeper value first
    EXPECT_EQ(popped[1], 3.0f);
    EXPECT_FALSE(stack.PopValues(2, popped));  // one value left
    float one[1] = {};
    EXPECT_FALSE(stack.PopValues(1, std::span<float>(one, 0)));  // no room for it
    EXPECT_FALSE(stack.PopValues(-1, one));
    // The three refused pops took nothing, so the value 1 is still there to be popped.
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_TRUE(stack.PopValues(1, one));
    EXPECT_EQ(one[0], 1.0f);
}

}  // namespace
