/*
 * Answers the time from the installed source, asked afresh at every call, or from the engine's UTC
 * clock while no source is set.
 */
#include "framework/services/GameClock.h"

#include "engine/runtime/Time.h"

#include <utility>

namespace BraskEngine {

namespace {

GameClock::Source& InstalledSource() {
    static GameClock::Source source;
    return source;
}

}  // namespace

engine::DateTime GameClock::Now() {
    const Source& source = InstalledSource();
    return source ? source() : engine::Time::UtcNow();
}

void GameClock::InstallSource(Source source) { InstalledSource() = std::move(source); }

}  // namespace BraskEngine
