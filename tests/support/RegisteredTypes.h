#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Every pair of registered component types on which the engine's type info and the language disagree: a
// component of the first type that `TypeInfo::IsA` says is (or is not) a second type while `dynamic_cast`
// says otherwise, as "First is a Second: registry yes, C++ no". Empty when the registry's bases are the
// classes' own. Covers every type linked into the program that can be made.
std::vector<std::string> RegisteredBaseMismatches();

}  // namespace testing_support
