#pragma once

#include "round/cards/GameDefines.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

// The front-end screens that the game flow shows, closes and drives, by the names they are registered
// under in the screen facade, and the members it uses of the map, the currency bar and the tab bar. A
// front-end screen implements its interface beside its screen base; the game flow finds the screen by
// name and uses the interface, and treats a screen that is not registered (or does not implement it) as
// absent.
//   class ScreenMap final : public ScreenBaseProject<ScreenMap>, public FrontEndScreens::IMap { ... };
//   auto* map = dynamic_cast<FrontEndScreens::IMap*>(facade->FindScreen(FrontEndScreens::MAP));
namespace FrontEndScreens {

// Screens of the main flow.
inline constexpr std::string_view MAIN_MENU = "ScreenMainMenu";
inline constexpr std::string_view MAP = "ScreenMap";
inline constexpr std::string_view EVENTS = "ScreenEvents";
// Layers: the top currency bar and the main menu's tab bar.
inline constexpr std::string_view LAYER_STATS = "ScreenLayerStats";
inline constexpr std::string_view LAYER_NAVIGATION = "ScreenLayerNavigation";
// Popups the game flow shows as overlays.
inline constexpr std::string_view POPUP_BOOSTS = "ScreenPopupBoosts";
inline constexpr std::string_view POPUP_LEVEL_END = "ScreenPopupLevelEnd";
inline constexpr std::string_view POPUP_EVENT_ROUND_END = "ScreenPopupEventRoundEnd";
inline constexpr std::string_view POPUP_PAUSE = "ScreenPopupPause";
// Popups the play screen shows as overlays.
inline constexpr std::string_view POPUP_OBJECTIVE = "ScreenPopupObjective";
inline constexpr std::string_view POPUP_NEW_FEATURE = "ScreenPopupNewFeature";

// The level map.
class IMap {
public:
    virtual ~IMap() = default;
    // Clears the map's new-level flag.
    virtual void Initialise() = 0;
    // When set, the map tries the daily-bonus claim on its next frame and then clears the flag.
    virtual bool _pTryCollectDailyBonus() const = 0;
    virtual void _pTryCollectDailyBonus(bool tryCollect) = 0;
};

// The top currency bar.
class IStatsLayer {
public:
    virtual ~IStatsLayer() = default;
    virtual void AnimIn() = 0;
    // Slides the bar out.
    virtual void AnimOut() = 0;
    // Plays the out animation without moving the bar.
    virtual void AnimStartOut() = 0;
};

// The main menu's bottom tab bar.
class INavigationLayer {
public:
    virtual ~INavigationLayer() = default;
    virtual GameDefines::eNavigationTab _pActiveTab() const = 0;
    // Stores the tab as the active one; the bar itself changes nothing until it is shown again.
    virtual void _pActiveTab(GameDefines::eNavigationTab tab) = 0;
};

// The popup of one objective of the round; it holds the round in PAUSE_OBJECTIVE while it shows.
class IObjectivePopup {
public:
    virtual ~IObjectivePopup() = default;
    // The objective the popup shows, by its index in the round's objectives.
    virtual void _pIndex(int index) = 0;
};

// How a level round ended, for the level-end popup.
enum class eLevelEndType { FAILED = 0, COMPLETE = 1 };

// The popup at the end of a level round; the play screen hands it the result before the flow shows it.
class ILevelEndPopup {
public:
    virtual ~ILevelEndPopup() = default;
    virtual void SetLevelEndType(eLevelEndType levelEndType) = 0;
    virtual void SetScore(uint64_t score) = 0;
    virtual eLevelEndType GetLevelEndType() const = 0;
    virtual uint64_t GetScore() const = 0;
};

// The popup at the end of an event round; the play screen hands it the round's score before the flow shows it.
class IEventRoundEndPopup {
public:
    virtual ~IEventRoundEndPopup() = default;
    virtual void SetScore(uint64_t score) = 0;
    virtual uint64_t GetScore() const = 0;
};

// The popup that presents a feature the level brings.
class INewFeaturePopup {
public:
    virtual ~INewFeaturePopup() = default;
    // The message, the feature's picture and the banner picture (null for none).
    virtual void Initialise(const std::string& message, const std::shared_ptr<engine::Sprite>& icon,
                            const std::shared_ptr<engine::Sprite>& banner) = 0;
};

}  // namespace FrontEndScreens
