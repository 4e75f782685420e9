#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// The information texts of the debug menu's own pages: one "<label><value>" line per pair, each ended by
// the pages' line end ("\n\r"). Values come in their default text forms: whole numbers in decimal, truth
// values "True" or "False", enumeration values by their names.
namespace DebugPageLines {

using Line = std::pair<const char*, std::string>;

std::string Lines(std::initializer_list<Line> lines);
std::string TruthText(bool value);

}  // namespace DebugPageLines
