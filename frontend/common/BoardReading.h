#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// How a board popup reads one leaderboard of the game's web service per show and fills its ten rows: the
// request once the client is free, one bad-word step a frame until every name is checked, then one display.
// Everything runs in the popup's per-frame update.
//   if (BoardReading::Step(_requestedScores, _filteredScores, _displayedScores, "event_12", true)) UpdateScores();
namespace BoardReading {

inline constexpr float SPINNER_DEGREES_PER_SECOND = -600.0f;

// One frame of the reading while a platform profile is logged in and the platform is enabled; true on the
// frame the board is to be displayed (the caller then shows it and `displayed` is set).
bool Step(bool& requested, bool& filtered, bool& displayed, const std::string& boardId, bool mayRequest);
// Shows the spinner while the board is not displayed, turning it about the axis out of the screen.
void TurnSpinner(engine::GameObject* spinner, bool displayed);
// The part of a board name after its first "|"; "<INVALID NAME>" without one or with nothing after it.
// Rich-text tags in it are kept from taking effect.
std::string DisplayName(const std::string& boardName);

// The ten rows and the player's own row of a board popup.
struct Rows {
    const std::vector<engine::Ref<engine::Text>>* ranks = nullptr;
    const std::vector<engine::Ref<engine::Text>>* names = nullptr;
    const std::vector<engine::Ref<engine::Text>>* scores = nullptr;
    engine::GameObject* unranked = nullptr;
    engine::Text* bestRank = nullptr;
    engine::Text* bestName = nullptr;
    engine::Text* bestScore = nullptr;
};
// Empties every row and the own row, and hides the unranked marker.
void Clear(const Rows& rows);
// Fills the rows from the leaderboard client's last reply; nothing without the client.
void Show(const Rows& rows);

}  // namespace BoardReading
