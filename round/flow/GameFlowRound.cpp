#include "round/flow/GameFlowRound.h"

#include <utility>

namespace {

GameFlowRound::Operations& Installed() {
    static GameFlowRound::Operations operations;
    return operations;
}

// Runs an installed operation that answers nothing.
template <class... Params, class... Args>
void Run(const engine::Delegate<void(Params...)>& operation, const Args&... args) {
    if (operation) operation(args...);
}

}  // namespace

void GameFlowRound::StartRound() { Run(Installed().startRound); }

void GameFlowRound::StartFtue() { Run(Installed().startFtue); }

void GameFlowRound::RoundStartCardInitialisation() { Run(Installed().roundStartCardInitialisation); }

int GameFlowRound::_pLevel() {
    const engine::Delegate<int()>& getLevel = Installed().getLevel;
    return getLevel ? getLevel() : 0;
}

void GameFlowRound::_pLevel(int level) { Run(Installed().setLevel, level); }

void GameFlowRound::_pUseObjectives(bool useObjectives) { Run(Installed().setUseObjectives, useObjectives); }

void GameFlowRound::_pObjectives(const Objectives& objectives) { Run(Installed().setObjectives, objectives); }

void GameFlowRound::InstallOperations(Operations operations) { Installed() = std::move(operations); }
