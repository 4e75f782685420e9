/*
 * Looks up texts and subtrees of a JSON tree by key path. The path walk descends one object member
 * per part and ends with null at the first part that is missing; GetString, GetNode and GetData
 * all build on it. GetString then picks the language within the entry, falls back to the default
 * one and shapes Thai and Arabic text.
 */
#include "framework/localisation/LocalisationNode.h"

#include "framework/localisation/LocalisationFacade.h"
#include "framework/services/TextShaper.h"

#include "engine/text/TextCase.h"

namespace BraskEngine {

namespace {

// The member of an Object node, or null (for any other kind too).
JsonNodePtr MemberOf(const JsonNodePtr& node, std::string_view key) {
    if (!node || !node->IsObject() || !node->Has(key)) return nullptr;
    return node->Get(key);
}

// The node at a key path: "." counts as "/", every part is a member name.
JsonNodePtr NodeAtPath(const JsonNodePtr& root, std::string_view path) {
    if (path.empty()) return nullptr;
    JsonNodePtr current = root;
    std::string part;
    // Runs one step past the end so that the last part is looked up too: "A/B" looks up "A" at
    // index 1 and "B" at index 3. A leading, trailing or doubled separator asks for a member with
    // an empty name.
    for (size_t i = 0; i <= path.size() && current; ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '.') {
            current = MemberOf(current, part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    return current;
}

// A value that is not a string counts as missing, so GetString goes on to the default language.
std::optional<std::string> TextOf(const JsonNodePtr& entry, std::string_view language) {
    if (language.empty()) return std::nullopt;
    const JsonNodePtr text = MemberOf(entry, language);
    if (!text || !text->IsString()) return std::nullopt;
    return text->StringValue();
}

}  // namespace

std::optional<std::string> LocalisationNode::GetString(std::string_view path) {
    return GetString(path, LocalisationFacade::Instance().language());
}

std::optional<std::string> LocalisationNode::GetString(std::string_view path, std::string_view language) const {
    const JsonNodePtr entry = NodeAtPath(_localisation, path);
    // An entry written as {} (or emptied by a patch) reads as an empty node: a key without texts.
    if (!entry || !(entry->IsObject() || entry->Kind() == JsonNodeType::None)) return std::nullopt;
    std::optional<std::string> text = TextOf(entry, language);
    if (!text) text = TextOf(entry, LocalisationFacade::_pDefaultLanguage());
    if (!text) return std::string(LocalisationFacade::INVALID_STRING);
    // The requested language decides the shaping, also when the text came from the default
    // language.
    const std::string upper = engine::text::ToUpperInvariant(language);
    if (upper == "TH") return TextShaper::AdjustThaiGlyphPositions(*text);
    if (upper == "AR") return TextShaper::ShapeArabic(*text, false);
    return text;
}

// Only a view without data is logged; a path that leads nowhere gives none silently. The node
// found need not be an object: a view of a plain string has no children, and lookups in it find
// nothing.
std::optional<LocalisationNode> LocalisationNode::GetNode(std::string_view path) const {
    if (!_localisation) {
        LocalisationFacade::Log("The localisation node at [" + std::string(path) + "] has no localisation data");
        return std::nullopt;
    }
    JsonNodePtr node = NodeAtPath(_localisation, path);
    if (!node) return std::nullopt;
    return LocalisationNode(std::move(node));
}

JsonNodePtr LocalisationNode::GetData(std::string_view path) const { return NodeAtPath(_localisation, path); }

size_t LocalisationNode::_numChildren() const {
    return _localisation && _localisation->IsObject() ? _localisation->Count() : 0;
}

}  // namespace BraskEngine
