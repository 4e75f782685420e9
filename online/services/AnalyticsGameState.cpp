/*
 * Answers each analytics question from the matching delegate of one installed source, or with a
 * fixed default where that delegate is empty.
 */
#include "online/services/AnalyticsGameState.h"

#include <utility>

namespace {

AnalyticsGameState::Source& Installed() {
    static AnalyticsGameState::Source source;
    return source;
}

// The choice is made per delegate, so a source that sets only roundScore leaves the other answers
// at their defaults. R is deduced from both the delegate and the default, so the two types must
// match exactly: hence 0.0f for the time and a typed empty optional instead of std::nullopt.
template <class R, class... Params, class... Args>
R AnswerOr(const engine::Delegate<R(Params...)>& member, R defaultValue, const Args&... args) {
    return member ? member(args...) : defaultValue;
}

}  // namespace

int AnalyticsGameState::_pPlayerUpgradeLevel() { return AnswerOr(Installed().playerUpgradeLevel, 1); }
int AnalyticsGameState::_pMapLevel() { return AnswerOr(Installed().mapLevel, 0); }
std::optional<bool> AnalyticsGameState::IsTutorialLevel(int level) {
    return AnswerOr(Installed().isTutorialLevel, std::optional<bool>(), level);
}
int AnalyticsGameState::_pRoundLevel() { return AnswerOr(Installed().roundLevel, 0); }
float AnalyticsGameState::_pRoundTimeElapsed() { return AnswerOr(Installed().roundTimeElapsed, 0.0f); }
int AnalyticsGameState::_pRoundScore() { return AnswerOr(Installed().roundScore, 0); }
std::optional<AnalyticsGameState::Objective> AnalyticsGameState::GetLevelObjective(int level, int index) {
    return AnswerOr(Installed().levelObjective, std::optional<Objective>(), level, index);
}
std::optional<AnalyticsGameState::UpgradeLevel> AnalyticsGameState::GetOwnedUpgradeLevel(int upgradeIndex) {
    return AnswerOr(Installed().ownedUpgradeLevel, std::optional<UpgradeLevel>(), upgradeIndex);
}

// Replaces the whole source; delegates of the earlier one are not merged in.
void AnalyticsGameState::InstallSource(Source source) { Installed() = std::move(source); }
