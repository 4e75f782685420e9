/*
 * Passes the flow's requests on to delegates held in one shared Operations value, which the round
 * controller fills through InstallOperations. Until then commands do nothing and questions get a
 * fallback answer.
 */
#include "round/flow/GameFlowRound.h"

#include "round/services/InstalledMember.h"

#include <utility>

namespace {

// Being a local static, the value is built on first use, so installing does not depend on the
// order in which files initialise their globals.
GameFlowRound::Operations& Installed() {
    static GameFlowRound::Operations operations;
    return operations;
}

}  // namespace

void GameFlowRound::StartRound() { CallIfInstalled(Installed().startRound); }

void GameFlowRound::StartFtue() { CallIfInstalled(Installed().startFtue); }

void GameFlowRound::RoundStartCardInitialisation() { CallIfInstalled(Installed().roundStartCardInitialisation); }

int GameFlowRound::_pLevel() { return AnswerOr(Installed().getLevel, 0); }

void GameFlowRound::_pLevel(int level) { CallIfInstalled(Installed().setLevel, level); }

void GameFlowRound::_pUseObjectives(bool useObjectives) {
    CallIfInstalled(Installed().setUseObjectives, useObjectives);
}

void GameFlowRound::_pObjectives(const Objectives& objectives) {
    CallIfInstalled(Installed().setObjectives, objectives);
}

void GameFlowRound::LeaveGameRound() { CallIfInstalled(Installed().leaveGameRound); }

// With the fallback, EnterGameOver takes the path of an ordinary level.
bool GameFlowRound::_pIsEvent() { return AnswerOr(Installed().getIsEvent, false); }

void GameFlowRound::_pIsEvent(bool isEvent) { CallIfInstalled(Installed().setIsEvent, isEvent); }

// Replaces the whole set: a delegate left empty in the new one is switched off even if it was
// installed before.
void GameFlowRound::InstallOperations(Operations operations) { Installed() = std::move(operations); }
