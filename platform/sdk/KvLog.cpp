/*
 * Forwards SDK log lines to the engine's log, copying each view into a string.
 */
#include "platform/sdk/KvLog.h"

#include "engine/core/Log.h"

#include <string>

namespace Kavenor::KvLog {

void Log(std::string_view message) { engine::Log::Info(std::string(message)); }

}  // namespace Kavenor::KvLog
