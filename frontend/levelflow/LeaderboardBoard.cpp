/*
 * Reads a leaderboard in stages and writes it into a fixed set of text rows. ReadBoard is called
 * repeatedly and moves through request, name filter and display, with one flag for each stage, so
 * these take at least three calls. UpdateScores then copies the controller's entries into the rows
 * and fills the player's own line. ResetBoard clears the flags so that the next call starts with a
 * new request.
 */
#include "frontend/levelflow/LeaderboardBoard.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"

#include "framework/services/PlatformProfile.h"

#include "engine/ui/widgets/Text.h"

using eLeaderboardState = ControllerLeaderboards::eLeaderboardState;
using ScreenParts::SetText;

namespace {

// Answers null for an index outside the list, so a layout may have fewer than ROWS texts.
engine::Text* Row(const std::vector<engine::Ref<engine::Text>>& texts, int index) {
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[static_cast<size_t>(index)].Get() : nullptr;
}

}  // namespace

std::string LeaderboardBoard::DisplayName(const std::string& boardName) {
    const size_t bar = boardName.find('|');
    // A bar at the very end counts as no name: "12|" gives INVALID_NAME, while "12|Ann|B" gives
    // "Ann|B", as only the first bar splits.
    if (bar == std::string::npos || bar + 1 >= boardName.size()) return INVALID_NAME;
    return boardName.substr(bar + 1);
}

void LeaderboardBoard::ResetBoard() {
    _requestedScores = false;
    _filteredScores = false;
    _displayedScores = false;
}

void LeaderboardBoard::ReadBoard(const std::string& boardId, bool canRequest) {
    // Until all conditions hold the flag stays false, so the request is tried again at the next
    // call.
    if (!_requestedScores) {
        ControllerLeaderboards* leaderboards = ControllerLeaderboards::_pInstance();
        if (leaderboards != nullptr && ControllerLeaderboards::_pReadyToRead() &&
            BraskEngine::PlatformProfile::_pIsLoggedIn() && canRequest) {
            leaderboards->GetScores(boardId, BraskEngine::PlatformProfile::GetUniqueLeaderboardProfileName());
            leaderboards->InitFilterNames();
            _requestedScores = true;
        }
        return;
    }
    if (!_filteredScores) {
        // Without the client there is nothing to filter; with it, one step per frame once the reply is in.
        ControllerLeaderboards* leaderboards = ControllerLeaderboards::_pInstance();
        // The state is tested first, so FilterNames does not run before the reply is in. It is
        // called again at each step until it answers true.
        _filteredScores = leaderboards == nullptr || (ControllerLeaderboards::_pState() == eLeaderboardState::SUCCESS &&
                                                      leaderboards->FilterNames());
        return;
    }
    // The state is tested here too, because the filter stage also passes without a client,
    // whatever the state is.
    if (!_displayedScores && ControllerLeaderboards::_pState() == eLeaderboardState::SUCCESS) {
        UpdateScores();
        _displayedScores = true;
    }
}

void LeaderboardBoard::UpdateScores() {
    const ControllerLeaderboards::Entries* entries = ControllerLeaderboards::_pLeaderboardEntries();
    if (entries == nullptr) return;
    const int count = ControllerLeaderboards::_pNumberOfEntries();
    const int bestRank = ControllerLeaderboards::_pPlayerBestRank();
    for (int i = 0; i < count && i < ROWS; ++i) {
        const std::optional<LeaderboardEntry>& entry = (*entries)[static_cast<size_t>(i)];
        if (!entry) continue;
        // Names come from other players: no tag in them may change the board.
        std::string name = ControllerLeaderboards::RichTextSafe(DisplayName(entry->_name));
        // The tag goes on after RichTextSafe has run, since it is the board's own markup and must
        // reach the text widget intact.
        if (entry->_position == bestRank) name.insert(0, "<color=yellow>").append("</color>");
        // A negative position is raised to 0 before the cast; -1 would wrap to the largest 64-bit
        // number.
        SetText(Row(_txtLeaderboardRanks, i), ScreenText::N0(static_cast<uint64_t>(std::max(entry->_position, 0))));
        SetText(Row(_txtLeaderboardNames, i), name);
        SetText(Row(_txtLeaderboardScores, i), ScreenText::N0(entry->_score));
    }
    // Blanks the rows after the last entry: a count of 4 empties rows 4 to 9, a negative count
    // empties all ten, and 10 or more empties none.
    for (int i = std::max(count, 0); i < ROWS; ++i) {
        SetText(Row(_txtLeaderboardRanks, i), "");
        SetText(Row(_txtLeaderboardNames, i), "");
        SetText(Row(_txtLeaderboardScores, i), "");
    }
    // A best rank of -1 means that the player has no place on this board, so the unranked object
    // replaces the own row.
    if (bestRank == -1) {
        ScreenParts::SetActive(_objUnranked.Get(), true);
        SetText(_txtLeaderboardBestRank.Get(), "");
        SetText(_txtLeaderboardBestName.Get(), "");
        SetText(_txtLeaderboardBestScore.Get(), "");
        return;
    }
    ScreenParts::SetActive(_objUnranked.Get(), false);
    SetText(_txtLeaderboardBestName.Get(), ControllerLeaderboards::RichTextSafe(ControllerCollections::_pUserName()));
    SetText(_txtLeaderboardBestRank.Get(), ScreenText::N0(static_cast<uint64_t>(std::max(bestRank, 0))));
    SetText(_txtLeaderboardBestScore.Get(), ScreenText::N0(ControllerLeaderboards::_pPlayerBestScore()));
}

// Touches only the texts; the reading flags and the unranked object keep their state.
void LeaderboardBoard::ClearBoard() {
    for (int i = 0; i < ROWS; ++i) {
        SetText(Row(_txtLeaderboardRanks, i), "");
        SetText(Row(_txtLeaderboardNames, i), "");
        SetText(Row(_txtLeaderboardScores, i), "");
    }
    SetText(_txtLeaderboardBestRank.Get(), "");
    SetText(_txtLeaderboardBestName.Get(), "");
    SetText(_txtLeaderboardBestScore.Get(), "");
}
