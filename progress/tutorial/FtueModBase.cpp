/*
 * Measures how long the player has been idle for the reminder of the tutorial modules. The timer
 * adds up frame times, so the check has to run once per frame while a script wants the reminder.
 */
#include "progress/tutorial/FtueModBase.h"

#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_TYPE(FtueModBase)

void FtueModBase::Describe(engine::TypeBuilder<FtueModBase>& type) {
    ENGINE_FIELD(type, _activateStage);
    ENGINE_FIELD(type, _activateLevel);
}

void FtueModBase::ShowMessageOnInactivity(const std::string& message, float x, float y, float z) {
    ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
    const BraskEngine::ScreenBase* pause = GameFlowScreens::Find(TutorialScreens::PAUSE);
    if (overlay == nullptr || pause == nullptr) return;
    const bool activity = ScreenGame::_pDraggedCard() != nullptr || overlay->_pPotentialTap() || pause->_pIsShowing();
    if (!overlay->_pMessageList().empty() || activity) {
        _inactiveTimer = 0;
        return;
    }
    _inactiveTimer += engine::Time::DeltaTime();
    // The timer is not reset here. Once the message is in the list, the next call takes the branch
    // above and starts the count over.
    if (_inactiveTimer > GameData::_pFtuePromptTime()) overlay->AddMessage(message, {x, y, z});
}
