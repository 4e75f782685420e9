#pragma once

#include <string>
#include <string_view>

namespace BraskEngine {

// How a log line of the save data names a text it must not show (it may hold saved values): its size,
// "(12 characters)".
std::string LoggedSize(std::string_view text);

}  // namespace BraskEngine
