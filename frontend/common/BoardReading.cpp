/*
 * Advances a leaderboard reading through request, name check and display, then writes the client's
 * reply into text rows. The three progress flags belong to the caller, and Step moves at most one
 * of them per call, so it has to be called every frame. When Step answers true the caller is
 * expected to call Show, which reads the client's entries, own rank and own score. A new reading
 * needs the flags set back to false.
 */
#include "frontend/common/BoardReading.h"

#include "frontend/common/WidgetArrays.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"

#include "framework/services/PlatformProfile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <optional>

using BraskEngine::PlatformProfile;
using eLeaderboardState = ControllerLeaderboards::eLeaderboardState;

namespace BoardReading {

namespace {

void SetText(const std::vector<engine::Ref<engine::Text>>* texts, size_t row, const std::string& value) {
    if (texts == nullptr) return;
    if (engine::Text* text = WidgetArrays::At(*texts, row)) text->SetText(value);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

// Goes through a double, which holds whole numbers exactly up to 2^53.
std::string Grouped(uint64_t value) { return DisplayNumber::Grouped(static_cast<double>(value)); }

}  // namespace

// A logged-out or disabled platform leaves the flags as they are, so the reading resumes at the
// same stage once both conditions hold again.
bool Step(bool& requested, bool& filtered, bool& displayed, const std::string& boardId, bool mayRequest) {
    if (!PlatformProfile::_pIsLoggedIn() || !PlatformProfile::_pIsKavenorEnabled()) return false;
    ControllerLeaderboards* client = ControllerLeaderboards::_pInstance();
    if (!requested) {
        // While the client is busy or the caller forbids it, the flag stays false and the request
        // is tried again on the next call.
        if (client != nullptr && ControllerLeaderboards::_pReadyToRead() && mayRequest) {
            client->GetScores(boardId, PlatformProfile::GetUniqueLeaderboardProfileName());
            client->InitFilterNames();
            requested = true;
        }
        return false;
    }
    // FilterNames is not called before the reply has succeeded; until it answers true, each call
    // repeats this stage.
    if (!filtered) {
        // Without the client there are no names to check.
        filtered = client == nullptr ||
                   (ControllerLeaderboards::_pState() == eLeaderboardState::SUCCESS && client->FilterNames());
        return false;
    }
    // The state is tested again because the name check also passes without a client; the display
    // still waits for a success.
    if (displayed || ControllerLeaderboards::_pState() != eLeaderboardState::SUCCESS) return false;
    displayed = true;
    return true;
}

void TurnSpinner(engine::GameObject* spinner, bool displayed) {
    GameDefines::GlobalDefines::SetObjectActive(spinner, !displayed);
    if (spinner != nullptr && !displayed) {
        // Scaled frame time times -600 degrees: a 0.02 s frame turns it by -12 degrees, a full
        // turn taking 0.6 s.
        spinner->GetTransform().Rotate({0.0f, 0.0f, SPINNER_DEGREES_PER_SECOND * engine::Time::DeltaTime()});
    }
}

// Cuts at the first bar only: "ab|Tom" gives "Tom", "a|b|c" gives "b|c", and "ab|" gives the
// invalid-name text.
std::string DisplayName(const std::string& boardName) {
    const size_t bar = boardName.find('|');
    if (bar == std::string::npos || bar + 1 == boardName.size()) return "<INVALID NAME>";
    return ControllerLeaderboards::RichTextSafe(boardName.substr(bar + 1));
}

void Clear(const Rows& rows) {
    for (size_t row = 0; row < static_cast<size_t>(ControllerLeaderboards::MAX_ENTRIES); ++row) {
        SetText(rows.ranks, row, "");
        SetText(rows.names, row, "");
        SetText(rows.scores, row, "");
    }
    SetText(rows.bestRank, "");
    SetText(rows.bestName, "");
    SetText(rows.bestScore, "");
    GameDefines::GlobalDefines::SetObjectActive(rows.unranked, false);
}

void Show(const Rows& rows) {
    const ControllerLeaderboards::Entries* entries = ControllerLeaderboards::_pLeaderboardEntries();
    if (entries == nullptr) return;
    // A negative count becomes 0 before the cast; as size_t it would turn into a huge number and
    // no row would count as past the end.
    const auto count = static_cast<size_t>(std::max(0, ControllerLeaderboards::_pNumberOfEntries()));
    const int32_t bestRank = ControllerLeaderboards::_pPlayerBestRank();
    for (size_t row = 0; row < entries->size(); ++row) {
        const std::optional<LeaderboardEntry>& entry = (*entries)[row];
        // Rows past the count or without an entry are blanked, so text from an earlier display
        // does not remain.
        if (row >= count || !entry) {
            SetText(rows.ranks, row, "");
            SetText(rows.names, row, "");
            SetText(rows.scores, row, "");
            continue;
        }
        const std::string name = DisplayName(entry->_name);
        SetText(rows.ranks, row, Grouped(static_cast<uint64_t>(std::max(0, entry->_position))));
        // The colour tag is added after DisplayName has neutralised the tags in the name itself,
        // so only this one takes effect.
        SetText(rows.names, row, entry->_position == bestRank ? "<color=yellow>" + name + "</color>" : name);
        SetText(rows.scores, row, Grouped(entry->_score));
    }
    // A best rank of -1 means the player has no place on the board: the marker replaces the own
    // row.
    if (bestRank == -1) {
        GameDefines::GlobalDefines::SetObjectActive(rows.unranked, true);
        SetText(rows.bestRank, "");
        SetText(rows.bestName, "");
        SetText(rows.bestScore, "");
        return;
    }
    GameDefines::GlobalDefines::SetObjectActive(rows.unranked, false);
    SetText(rows.bestName, ControllerLeaderboards::RichTextSafe(ControllerCollections::_pUserName()));
    SetText(rows.bestRank, Grouped(static_cast<uint64_t>(std::max(0, bestRank))));
    SetText(rows.bestScore, Grouped(ControllerLeaderboards::_pPlayerBestScore()));
}

}  // namespace BoardReading
