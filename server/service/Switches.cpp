/*
 * Merges per-command test settings held in one mutex-guarded map, which the setters fill and
 * lookups read as a copy.
 */
#include "server/service/Switches.h"

#include <utility>

namespace gameservice {

void Switches::SetFail(std::string command, bool fail) {
    const std::lock_guard lock(_mutex);
    _behaviours[std::move(command)].fail = fail;
}

void Switches::SetDelay(std::string command, std::chrono::milliseconds delay) {
    const std::lock_guard lock(_mutex);
    _behaviours[std::move(command)].delay = delay;
}

void Switches::Clear() {
    const std::lock_guard lock(_mutex);
    _behaviours.clear();
}

Switches::Behaviour Switches::For(std::string_view command) const {
    const std::lock_guard lock(_mutex);
    Behaviour result;
    // The two entries add up: 100 ms for the command and 50 ms for "*" give 150 ms, and one fail
    // flag is enough.
    for (const std::string_view name : {command, ALL}) {
        const auto found = _behaviours.find(name);
        if (found == _behaviours.end()) continue;
        result.fail = result.fail || found->second.fail;
        result.delay += found->second.delay;
    }
    return result;
}

}  // namespace gameservice
