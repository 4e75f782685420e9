#pragma once

#include "round/cards/GameDefines.h"

#include "engine/math/Vector2.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include <string>
#include <string_view>

class ScreenGame;
class ScreenPopupFtue;

// The terms the tutorial scripts are written in: the screens a module needs, the overlay's messages and
// finger demonstrations at the play screen's points, the belt's hold, the round's end and the funnel steps.
//   FtueScript::Message("FTUE_L03_Start", 1400);
//   FtueScript::PointAt(screen->GetInfoScreenPoint(), eFtueFingerDirection::POINT_UR);
namespace FtueScript {

using eFtueFingerDirection = GameDefines::eFtueFingerDirection;
using eFtueFunnelEventID = ProjectAnalyticsFacade::eFtueFunnelEventID;

// Screens a module needs besides the overlay and the controller: a module does nothing without them.
enum eNeed : unsigned {
    PLAY_SCREEN = 1U << 0U,
    PAUSE_POPUP = 1U << 1U,
    LEVEL_END_POPUP = 1U << 2U,
    BOOSTS_POPUP = 1U << 3U,
    NAVIGATION = 1U << 4U,
    UPGRADES = 1U << 5U,
    MAP = 1U << 6U,
    LEVEL_INFO = 1U << 7U,
    NEW_FEATURE_POPUP = 1U << 8U,
    UPGRADE_LEVELS = 1U << 9U,
};

// A module's guards.
struct Guards {
    unsigned switchNeeds = 0;
    unsigned stepNeeds = 0;
    bool stopsInPause = false;
    bool resetsClaimedHand = false;
};

// The overlay and the controller exist, and every screen of `needs` is registered.
bool GuardsMet(unsigned needs);
bool InPause();
// The game flow is in one of the round's end states.
bool RoundEnded();
// The play screen's ready-set-go intro has played and ended.
bool IntroOver();
bool QueueEmpty();
int QueuedMessages();
// The registered screen of that name shows.
bool IsShowing(std::string_view screenName);

std::string Localised(std::string_view key);
void ShowOverlay();
// Queues the localised text of `key` at (0, y, 0).
void Message(std::string_view key, float y);
void FinishOverlay();
void DismissFinger();
void SetTapActive(bool active);
// The finger drags the belt card to hand slot `slot`, aimed (dx, dy) off its centre, with the small card.
void DragToSlot(GameDefines::eValue value, GameDefines::eSuit suit, int slot, float dx, float dy);
void TapAt(engine::Vector2 point, eFtueFingerDirection direction, bool highlight = true);
void PointAt(engine::Vector2 point, eFtueFingerDirection direction);
// Hand slot `slot`'s centre.
engine::Vector2 SlotPoint(int slot);
void Funnel(eFtueFunnelEventID step);

// The play screen, for modules whose guards need it.
ScreenGame& Screen();
// The belt cards of that value and suit may be dragged into the slots of the mask.
void SetDraggable(GameDefines::eValue value, GameDefines::eSuit suit, GameDefines::eHandHolderMask mask);
// Every belt card may be dragged into the slots of the mask.
void SetAllConveyorDraggable(GameDefines::eHandHolderMask mask);
// The hand slot's cards form `hand` now, or it was last claimed as `hand`.
bool SlotForms(int slot, GameDefines::eHandType hand);
bool SlotClaimed(int slot, GameDefines::eHandType hand);
// Forgets the hand type last claimed from the slot.
void ClearPlayedHandType(int slot);

// How a lesson gives the boost it teaches.
enum class eBoostGrant {
    AT_LEAST_ONE,  // the stock becomes at least 1: a lesson never lowers what the player owns
    ONE_MORE,      // one is added to the stock
};
// Gives the lesson's boost on the first play of the lesson's level (the player's frontier level); a replay
// gives none. Answers whether the player then holds one, without which the lesson cannot be followed.
bool GiveLessonBoost(GameDefines::eBoost boost, int level, eBoostGrant grant);
// A replay: the level is below the player's frontier level.
bool IsReplay(int level);

// The play screen's belt hold.
void HoldBelt(bool held);
// Holds the belt when exactly `count` cards lie on it.
void HoldBeltAt(int count);
bool BeltStopped();

}  // namespace FtueScript
