#include "round/services/PlayerCollections.h"

#include <utility>

namespace {

PlayerCollections::Source& InstalledSource() {
    static PlayerCollections::Source source;
    return source;
}

}  // namespace

int PlayerCollections::_pMapLevel() {
    const Source& source = InstalledSource();
    return source.mapLevel ? source.mapLevel() : 0;
}

std::string PlayerCollections::_pUserName() {
    const Source& source = InstalledSource();
    return source.userName ? source.userName() : std::string();
}

uint64_t PlayerCollections::GetEventBadgesScore() {
    const Source& source = InstalledSource();
    return source.eventBadgesScore ? source.eventBadgesScore() : 0;
}

void PlayerCollections::CalculatePermissionsForMapLevel() {
    const Source& source = InstalledSource();
    if (source.calculatePermissionsForMapLevel) source.calculatePermissionsForMapLevel();
}

void PlayerCollections::InstallSource(Source source) { InstalledSource() = std::move(source); }
