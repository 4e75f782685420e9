#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The ten-row board of a leaderboard of the game's web service, as the board popups show it: read once per
// show (request, the bad-word pass over the downloaded names, then one display), the player's own row below
// it and a spinner while it is not shown. A board popup derives from it beside its screen base, registers
// its fields with DescribeFields, clears the flags at its show (ResetBoard) and calls ReadBoard every frame
// while its reading condition holds.
class LeaderboardBoard {
public:
    static constexpr int ROWS = 10;
    static constexpr float SPINNER_DEGREES_PER_SECOND = -600.0f;
    static constexpr const char* INVALID_NAME = "<INVALID NAME>";

    // Editor values: the rows' texts (row 0 at the top) and the player's own row.
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardRanks;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardNames;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScores;
    engine::Ref<engine::Text> _txtLeaderboardBestRank;
    engine::Ref<engine::Text> _txtLeaderboardBestName;
    engine::Ref<engine::Text> _txtLeaderboardBestScore;
    engine::Ref<engine::GameObject> _objUnranked;

    template <class Popup>
    static void DescribeFields(engine::TypeBuilder<Popup>& type) {
        type.Field("_txtLeaderboardRanks", Own<Popup>(&LeaderboardBoard::_txtLeaderboardRanks));
        type.Field("_txtLeaderboardNames", Own<Popup>(&LeaderboardBoard::_txtLeaderboardNames));
        type.Field("_txtLeaderboardScores", Own<Popup>(&LeaderboardBoard::_txtLeaderboardScores));
        type.Field("_txtLeaderboardBestRank", Own<Popup>(&LeaderboardBoard::_txtLeaderboardBestRank));
        type.Field("_txtLeaderboardBestName", Own<Popup>(&LeaderboardBoard::_txtLeaderboardBestName));
        type.Field("_txtLeaderboardBestScore", Own<Popup>(&LeaderboardBoard::_txtLeaderboardBestScore));
        type.Field("_objUnranked", Own<Popup>(&LeaderboardBoard::_objUnranked));
    }

    // The name shown for a board entry: what follows its first "|", else "<INVALID NAME>".
    static std::string DisplayName(const std::string& boardName);

protected:
    LeaderboardBoard() = default;
    virtual ~LeaderboardBoard() = default;
    LeaderboardBoard(const LeaderboardBoard&) = delete;
    LeaderboardBoard& operator=(const LeaderboardBoard&) = delete;

    // The reading state of this show.
    void ResetBoard();
    // One step of the reading: the request (when no request runs, a profile is logged in and
    // `canRequest` holds), one step of the name pass per frame once the reply is in, then the display.
    void ReadBoard(const std::string& boardId, bool canRequest);
    // Fills the rows and the own row from the last reply.
    virtual void UpdateScores();
    // Empties every row and the own row.
    void ClearBoard();

    bool _requestedScores = false;
    bool _filteredScores = false;
    bool _displayedScores = false;

private:
    template <class Popup, class F>
    static F Popup::*Own(F LeaderboardBoard::*member) {
        return static_cast<F Popup::*>(member);
    }
};
