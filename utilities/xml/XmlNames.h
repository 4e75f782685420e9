#pragma once

#include <string_view>

// The names of elements and attributes a document may hold: a name (optionally prefixed, "prefix:local")
// starts with a letter, "_" or a character beyond ASCII and goes on with those, digits, "-" and ".".
// A name written unchecked into a document could carry markup ("x/><y") and break the saved file.
//   XmlNames::CheckName(childName);   // ArgumentError for "x/><injected"
namespace BraskEngine::XmlNames {

bool IsValidName(std::string_view name);
// ArgumentError "[XmlNames] Invalid XML name: '<name>'" unless the name is valid.
void CheckName(std::string_view name);

}  // namespace BraskEngine::XmlNames
