/*
 * Passes each question or order about the player's collections to its own delegate in one shared
 * Source. Questions go through AnswerOr with a default, orders through CallIfInstalled, so a
 * source may fill in only some of its members.
 */
#include "round/services/PlayerCollections.h"

#include "round/services/InstalledMember.h"

#include <utility>

namespace {

PlayerCollections::Source& InstalledSource() {
    static PlayerCollections::Source source;
    return source;
}

}  // namespace

int PlayerCollections::_pMapLevel() { return AnswerOr(InstalledSource().mapLevel, 0); }

std::string PlayerCollections::_pUserName() { return AnswerOr(InstalledSource().userName, std::string()); }

// The default is spelled uint64_t{0} because AnswerOr deduces R from both the delegate and the
// default; a plain 0 would make them disagree and fail to compile.
uint64_t PlayerCollections::GetEventBadgesScore() { return AnswerOr(InstalledSource().eventBadgesScore, uint64_t{0}); }

void PlayerCollections::CalculatePermissionsForMapLevel() {
    CallIfInstalled(InstalledSource().calculatePermissionsForMapLevel);
}

int PlayerCollections::LevelToZone(int level) { return AnswerOr(InstalledSource().levelToZone, 0, level); }

void PlayerCollections::SetHighScore(int level, uint64_t score, bool forceSet) {
    CallIfInstalled(InstalledSource().setHighScore, level, score, forceSet);
}

void PlayerCollections::AddCoins(uint64_t amount) { CallIfInstalled(InstalledSource().addCoins, amount); }

void PlayerCollections::AddGems(uint64_t amount) { CallIfInstalled(InstalledSource().addGems, amount); }

int PlayerCollections::GetBoost(int boost) { return AnswerOr(InstalledSource().getBoost, 0, boost); }

void PlayerCollections::RemoveBoost(int boost, int n) { CallIfInstalled(InstalledSource().removeBoost, boost, n); }

// Replaces the whole source: a member left empty in the new one falls back to its default, not to
// the earlier delegate.
void PlayerCollections::InstallSource(Source source) { InstalledSource() = std::move(source); }
