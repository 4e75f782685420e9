/*
 * Answers login questions through the installed source and holds the two events that tell
 * subscribers of a change. Each query tests its own delegate, so a partly filled source answers
 * defaults only for the gaps. Nothing is cached: every query asks the source again.
 */
#include "framework/services/PlatformProfile.h"

#include "framework/startup/RunStatics.h"

#include <utility>

namespace BraskEngine {

namespace {

PlatformProfile::Source& InstalledSource() {
    static PlatformProfile::Source source;
    return source;
}

// Created at first use, so code that runs during another file's static initialisation still gets a
// constructed event.
engine::Event<>& ProfileChanged() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<>& OverideUserChanged() {
    static engine::Event<> changed;
    return changed;
}

// The subscriptions belong to one run of the game.
[[maybe_unused]] const bool resetRegistered = (RunStatics::Register([] {
                                                   // Only the subscriptions are cleared; the installed
                                                   // source stays, so a new run can query it without
                                                   // another install.
                                                   ProfileChanged().Clear();
                                                   OverideUserChanged().Clear();
                                               }),
                                               true);

}  // namespace

bool PlatformProfile::_pIsLoggedIn() {
    const Source& source = InstalledSource();
    return source.isLoggedIn ? source.isLoggedIn() : false;
}

bool PlatformProfile::_pIsKavenorEnabled() {
    const Source& source = InstalledSource();
    return source.isKavenorEnabled ? source.isKavenorEnabled() : true;
}

std::string PlatformProfile::GetUniqueLeaderboardProfileName() {
    const Source& source = InstalledSource();
    return source.uniqueLeaderboardProfileName ? source.uniqueLeaderboardProfileName() : std::string();
}

std::string PlatformProfile::_pLoggedInProfileId() {
    const Source& source = InstalledSource();
    return source.loggedInProfileId ? source.loggedInProfileId() : std::string();
}

engine::Event<>& PlatformProfile::OnLoggedInProfileChanged() { return ProfileChanged(); }

engine::Event<>& PlatformProfile::OnOverideUserChanged() { return OverideUserChanged(); }

void PlatformProfile::InstallSource(Source source) { InstalledSource() = std::move(source); }

}  // namespace BraskEngine
