#pragma once

#include <string_view>

namespace BraskEngine {
class ScreenBase;
}  // namespace BraskEngine

// What the hub's tab screens and popups share: the three layers each tab screen carries, popups shown over
// the current screen, and the way home.
namespace HubLayers {

// The boost information popup of the level-flow screens, opened from the shop.
inline constexpr std::string_view POPUP_BOOST_INFO = "ScreenPopupBoostInfo";
class IBoostInfoPopup {
public:
    virtual ~IBoostInfoPopup() = default;
    // Fills the popup for boost `index` (an eBoost).
    virtual void Initialise(int index) = 0;
};

// Attaches the tab bar, the currency bar and the effects layer, in this order.
void Attach(BraskEngine::ScreenBase& screen);
// Shows the popup over the current screen; nothing without it or without a screen facade.
void ShowOverlay(BraskEngine::ScreenBase* popup);
// Shows the screen in the main flow with the history cleared and the current screen added.
void ShowScreen(BraskEngine::ScreenBase* screen);
// The tab bar's home action (the map); nothing without the tab bar.
void GoHome();

}  // namespace HubLayers
