#pragma once

#include "utilities/json/JsonNode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine {

// A read-only view of one subtree of the localisation table. A key path names a text entry by the
// member names down to it, separated by "/" or "."; a text entry holds one text per language code.
//   std::optional<std::string> title = node.GetString("LEVELINFO/TITLE");
class LocalisationNode {
public:
    LocalisationNode() = default;
    explicit LocalisationNode(JsonNodePtr localisation) : _localisation(std::move(localisation)) {}
    virtual ~LocalisationNode() = default;
    LocalisationNode(const LocalisationNode&) = default;
    LocalisationNode& operator=(const LocalisationNode&) = default;

    // The text in the facade's current language.
    virtual std::optional<std::string> GetString(std::string_view path);
    // The text of the entry at the path in that language, else in the default language; "INVALID" when
    // the entry has neither (an entry written as {} or emptied by a patch included); none for an empty
    // path or one that names no entry. An empty language counts as missing from the entry.
    std::optional<std::string> GetString(std::string_view path, std::string_view language) const;
    // A view of the subtree at the path; none when the path does not exist.
    std::optional<LocalisationNode> GetNode(std::string_view path) const;
    // The JSON node at the path, or null.
    JsonNodePtr GetData(std::string_view path) const;
    // The number of members of this node's object; 0 without data.
    size_t _numChildren() const;
    std::string postProcessResponse(std::string response) const { return response; }

protected:
    JsonNodePtr _localisation;
};

}  // namespace BraskEngine
