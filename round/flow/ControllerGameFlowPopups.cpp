/*
 * Clears the view before a new screen by ending the current tutorial and then the flow of each
 * listed popup that is showing. FindPopup turns a name into a screen, and EndFlowIfShowing ignores
 * a missing or hidden one, so the call is harmless when nothing is open.
 */
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/ScreenPopupMessage.h"
#include "framework/screens/ScreenPopupYesNo.h"

// The array's size is fixed by UNWANTED_POPUP_COUNT, so a new name needs a higher count too. A
// count above the number of names would leave empty names at the end, which are looked up like the
// others.
const std::array<std::string_view, ControllerGameFlow::UNWANTED_POPUP_COUNT> ControllerGameFlow::UNWANTED_POPUPS = {
    "ScreenPopupBoostInfo",  "ScreenPopupBoosts",       "ScreenPopupDailyBonus",    "ScreenPopupEvent",
    "ScreenPopupEventPrize", "ScreenPopupEventResults", "ScreenPopupEventRoundEnd", "ScreenPopupFtue",
    "ScreenPopupHandInfo",   "ScreenPopupLevelEnd",     "ScreenPopupLevelInfo",     "ScreenPopupLevelLeaderboard",
    "ScreenPopupLogIn",      "ScreenPopupMessage",      "ScreenPopupNewFeature",    "ScreenPopupObjective",
    "ScreenPopupPause",      "ScreenPopupSettings",     "ScreenPopupYesNo"};

namespace {

// The popup of that name: the published instance of the popups whose classes the framework holds, else
// the screen registered under the name.
BraskEngine::ScreenBase* FindPopup(std::string_view name) {
    if (name == "ScreenPopupMessage") return ScreenPopupMessage::_pInstance();
    if (name == "ScreenPopupYesNo") return ScreenPopupYesNo::_pInstance();
    return GameFlowScreens::Find(name);
}

}  // namespace

void ControllerGameFlow::KillUnwantedPopUps() {
    TutorialTriggers::EndCurrent(true);
    for (std::string_view name : UNWANTED_POPUPS) GameFlowScreens::EndFlowIfShowing(FindPopup(name));
}
