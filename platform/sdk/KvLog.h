#pragma once

#include <string_view>

// The SDK's log channel: every line of the SDK goes to the engine's log at information level. Callable
// from any thread.
namespace Kavenor::KvLog {

void Log(std::string_view message);

}  // namespace Kavenor::KvLog
