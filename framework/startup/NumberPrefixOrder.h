#pragma once

#include <string_view>

namespace BraskEngine {

// The order of start-up steps by the dotted number prefixes of their object names. A name is numbered
// when its first character is a digit; unnumbered names are all equal and sort before numbered ones.
// Numbered names compare segment by segment: a segment is the run of digits at the current position
// (an empty run counts 0), and a '.' after a segment leads to the next one. So "1 Sound" < "2 Screens",
// "1 B" < "1.2 A", "1.9 B" < "1.10 A", "01 A" == "1 B", "1" == "1.0", "Setup" < "1 Sound".
// Answers a negative number, 0 or a positive number.
int CompareByNumberPrefix(std::string_view first, std::string_view second);

}  // namespace BraskEngine
