#pragma once

#include <string_view>

// The front-end screens that the player's progress drives, by the names they are registered under in the
// screen facade, and the members it uses. A front-end screen implements its interface beside its screen
// base; the progress finds it by name (GameFlowScreens::Find) and treats a screen that is not registered
// (or does not implement it) as absent.
//   if (auto* upgrades = GameFlowScreens::Find<ProgressScreens::IUpgrades>(ProgressScreens::UPGRADES)) ...
namespace ProgressScreens {

inline constexpr std::string_view UPGRADES = "ScreenUpgrades";
inline constexpr std::string_view EVENTS = "ScreenEvents";

// The upgrades screen.
class IUpgrades {
public:
    virtual ~IUpgrades() = default;
    // Refreshes every upgrade slot's texts and purchase state and re-enables its purchase button.
    virtual void InitialiseSlots() = 0;
};

// The events screen.
class IEvents {
public:
    virtual ~IEvents() = default;
    // Rebuilds the event cards from the events client's table.
    virtual void ForceRefresh() = 0;
};

}  // namespace ProgressScreens
