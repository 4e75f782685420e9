// Fuzz target of the JSON reader: any text is parsed; every tree it gives is read, copied, merged,
// dumped and written, and writing and reading again settles on one text.
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTreeOperations.h"
#include "utilities/json/JsonTypedReads.h"
#include "utilities/json/JsonWriting.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using BraskEngine::JsonMember;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
namespace Extensions = BraskEngine::Extensions;

namespace {

// Same kinds, keys and values.
bool SameShape(const JsonNodePtr& a, const JsonNodePtr& b) {
    if (!a || !b) return a == b;
    if (a->Kind() != b->Kind()) return false;
    switch (a->Kind()) {
        case JsonNodeType::Object: {
            const auto& left = a->Members();
            const auto& right = b->Members();
            if (left.size() != right.size()) return false;
            for (size_t i = 0; i < left.size(); ++i) {
                if (left[i].key != right[i].key || !SameShape(left[i].value, right[i].value)) return false;
            }
            return true;
        }
        case JsonNodeType::Array: {
            if (a->Count() != b->Count()) return false;
            for (size_t i = 0; i < a->Count(); ++i) {
                if (!SameShape(a->At(i), b->At(i))) return false;
            }
            return true;
        }
        case JsonNodeType::String: return a->StringValue() == b->StringValue();
        case JsonNodeType::Int: return a->IntValue() == b->IntValue();
        case JsonNodeType::Long: return a->LongValue() == b->LongValue();
        case JsonNodeType::Boolean: return a->BooleanValue() == b->BooleanValue();
        case JsonNodeType::Double: return a->DoubleValue() == b->DoubleValue();  // parsing gives no NaN
        case JsonNodeType::None: return true;
    }
    return false;
}

// Every typed child read, with every flag on and off, on every member of every object.
void ReadEverything(const JsonNodePtr& node) {
    if (!node) return;
    if (node->IsArray()) {
        for (const JsonNodePtr& element : node->Elements()) ReadEverything(element);
        return;
    }
    if (!node->IsObject()) return;
    for (const JsonMember& member : node->Members()) {
        for (const bool flag : {false, true}) {
            std::string text;
            bool boolean = false;
            int32_t i32 = 0;
            int64_t i64 = 0;
            uint64_t u64 = 0;
            float f = 0;
            double d = 0;
            Extensions::TryGetStringChildValue(node, member.key, text, flag);
            Extensions::TryGetBoolChildValue(node, member.key, boolean, flag, flag);
            Extensions::TryGetIntChildValue(node, member.key, i32, flag, flag, flag);
            Extensions::TryGetLongChildValue(node, member.key, i64, flag, flag, flag);
            Extensions::TryGetULongChildValue(node, member.key, u64, flag, flag, flag);
            Extensions::TryGetFloatChildValue(node, member.key, f, flag);
            Extensions::TryGetDoubleChildValue(node, member.key, d, flag);
        }
        ReadEverything(member.value);
    }
}

// The tree's JSON text, or nothing when there is no text to compare: no tree, a tree holding a None
// node (a parsed empty object), or a number beyond the double range that had to be written as null.
std::optional<std::string> Rewritten(const JsonNodePtr& tree) {
    if (!tree) return std::nullopt;
    const engine::LogCapture log;
    std::string text = Extensions::SafeToJson(tree);
    if (text.empty() || log.CountOfType(engine::LogType::Warning) != 0) return std::nullopt;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonNodePtr tree = Extensions::LoadJson(text);
    if (!tree) return 0;

    ReadEverything(tree);
    const JsonNodePtr copy = Extensions::DeepCopyJson(tree);
    if (!SameShape(tree, copy)) __builtin_trap();
    Extensions::MergeJsonObjects(tree, copy);
    Extensions::PrettyPrint(tree);
    Extensions::ToDebug(tree, "fuzz");

    // Writing then reading again must settle: from the second round on, the text stays the same. (The
    // first round may still change it: bytes that are not UTF-8 are written as U+FFFD, which can make
    // two keys equal.)
    const std::optional<std::string> once = Rewritten(tree);
    if (!once) return 0;
    const std::optional<std::string> twice = Rewritten(Extensions::LoadJson(*once));
    if (!twice) return 0;
    const std::optional<std::string> thrice = Rewritten(Extensions::LoadJson(*twice));
    if (thrice && *thrice != *twice) __builtin_trap();
    return 0;
}
