// Fuzz target of the expression language: the first byte picks the scanning options, the rest is the
// text. Every text either fails to build with its parse error or builds tokens that evaluate the same
// way every time, with and without a handler for its names.
#include "utilities/expressions/SimpleMathExpression.h"
#include "utilities/expressions/SimpleMathParser.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

using BraskEngine::SimpleMathExpression;
using BraskEngine::SimpleMathParser::EParseOptions;

namespace {

// Every name is a variable worth 1.5 (functions then see one more value below their arguments).
bool AnyName(const std::string&, SimpleMathExpression::IValueStack& stack) {
    const float value = 1.5f;
    stack.PushValues({&value, 1});
    return true;
}

// The result bits of one evaluation, or a marker for a failure or an error.
uint64_t Outcome(const SimpleMathExpression& expression, const SimpleMathExpression::DNamedTokenHandler& handler) {
    try {
        float result = 0.0f;
        if (!expression.TryEvaluate(handler, result)) return uint64_t{1} << 32;
        if (std::isnan(result)) return uint64_t{2} << 32;
        uint32_t bits = 0;
        std::memcpy(&bits, &result, sizeof bits);
        return bits;
    } catch (const std::exception&) {
        return uint64_t{3} << 32;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto options = static_cast<EParseOptions>(data[0] & 3);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const bool scanned = BraskEngine::SimpleMathParser::ParseExpression(text, {}, {}, {}, {}, {}, {}, {}, options);
    bool built = false;
    try {
        const SimpleMathExpression expression(text, options);
        built = true;
        for (const auto& token : expression.Tokens()) {
            if (token._str.empty()) __builtin_trap();
        }
        // Evaluation changes nothing: the same outcome twice, and a new build of the text agrees.
        const SimpleMathExpression::DNamedTokenHandler handler = &AnyName;
        const uint64_t first = Outcome(expression, handler);
        if (Outcome(expression, handler) != first) __builtin_trap();
        if (Outcome(SimpleMathExpression(text, options), handler) != first) __builtin_trap();
        (void)Outcome(expression, {});
        try {
            (void)expression.EvaluateForX(2.0f);
        } catch (const std::exception&) {}
    } catch (const std::exception&) {}
    // A text the scanner rejects never builds.
    if (built && !scanned) __builtin_trap();
    return 0;
}
