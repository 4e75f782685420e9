/*
 * Runs the badge leaderboard popup: it blanks the board at each show, advances the reading by one
 * step per frame and writes the rows when a step reports that they are due. OnShowScreen clears
 * the three reading flags, OnFrame hands them to BoardReading::Step, and a true answer leads to
 * UpdateScores. That method turns each entry's score into badge counts, one per text column, and
 * then fills the player's own counts. Closing takes two stages: a back press starts a clip, and
 * OnFrame ends the flow once the clip has stopped.
 */
#include "frontend/events/ScreenPopupEventTrophies.h"

#include "frontend/common/BoardReading.h"
#include "frontend/common/WidgetArrays.h"
#include "frontend/events/ScreenPopupEvent.h"
#include "frontend/events/ScreenPopupEventPrize.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "round/format/DisplayNumber.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupEventTrophies)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

namespace {

// A null list or a row without a text widget is skipped, so the callers can loop over all board
// rows without checking how many the layout has.
void SetRow(const std::vector<engine::Ref<engine::Text>>* texts, size_t row, const std::string& value) {
    if (texts == nullptr) return;
    if (engine::Text* text = WidgetArrays::At(*texts, row)) text->SetText(value);
}

}  // namespace

void ScreenPopupEventTrophies::Describe(engine::TypeBuilder<ScreenPopupEventTrophies>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtLeaderboardRanks);
    ENGINE_FIELD(type, _txtLeaderboardNames);
    ENGINE_FIELD(type, _txtLeaderboardScoresA);
    ENGINE_FIELD(type, _txtLeaderboardScoresB);
    ENGINE_FIELD(type, _txtLeaderboardScoresC);
    ENGINE_FIELD(type, _txtLeaderboardScoresD);
    ENGINE_FIELD(type, _txtLeaderboardScoresE);
    ENGINE_FIELD(type, _txtLeaderboardScoresF);
    ENGINE_FIELD(type, _txtLeaderboardScoresG);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreA);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreB);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreC);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreD);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreE);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreF);
    ENGINE_FIELD(type, _txtLeaderboardBestScoreG);
    ENGINE_FIELD(type, _objSpinner);
    type.Method("OnBtnBack", &ScreenPopupEventTrophies::OnBtnBack);
}

// The order A to G is the index that UpdateScores uses for the badge counts: count 0 goes to
// column A, count 6 to column G. The pointers refer to this popup's own fields and hold only while
// it lives.
std::array<const std::vector<engine::Ref<engine::Text>>*, ScreenPopupEventTrophies::BADGE_COLUMNS>
ScreenPopupEventTrophies::Columns() const {
    return {&_txtLeaderboardScoresA, &_txtLeaderboardScoresB, &_txtLeaderboardScoresC, &_txtLeaderboardScoresD,
            &_txtLeaderboardScoresE, &_txtLeaderboardScoresF, &_txtLeaderboardScoresG};
}

// Uses the same order as Columns(). An element can be null, so both callers test it before
// writing.
std::array<engine::Text*, ScreenPopupEventTrophies::BADGE_COLUMNS> ScreenPopupEventTrophies::BestCounts() const {
    return {_txtLeaderboardBestScoreA.Get(), _txtLeaderboardBestScoreB.Get(), _txtLeaderboardBestScoreC.Get(),
            _txtLeaderboardBestScoreD.Get(), _txtLeaderboardBestScoreE.Get(), _txtLeaderboardBestScoreF.Get(),
            _txtLeaderboardBestScoreG.Get()};
}

void ScreenPopupEventTrophies::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // With the reading flags cleared the board is read anew at each show. A _backPressed left over
    // from the last show would make OnFrame end the flow at once, as the back clip is not playing.
    _backPressed = _requestedScores = _filteredScores = _displayedScores = false;
    // The new rows come some frames later; without this the scores of the last show would stay
    // visible until then.
    for (size_t row = 0; row < static_cast<size_t>(ControllerLeaderboards::MAX_ENTRIES); ++row) {
        SetRow(&_txtLeaderboardRanks, row, "");
        SetRow(&_txtLeaderboardNames, row, "");
        for (const auto* column : Columns()) SetRow(column, row, "");
    }
    for (engine::Text* best : BestCounts()) {
        if (best != nullptr) best->SetText("");
    }
    PlayClip(_anim.Get(), ScreenPopupEvent::CLIP_IN);
}

void ScreenPopupEventTrophies::UpdateScores() {
    const ControllerLeaderboards::Entries* entries = ControllerLeaderboards::_pLeaderboardEntries();
    // Without entries both the rows and the player's own counts stay as they are.
    if (entries == nullptr) return;
    // The clamp comes before the cast: -1 cast to size_t would be a huge number, and no row would
    // count as past the end.
    const auto count = static_cast<size_t>(std::max(0, ControllerLeaderboards::_pNumberOfEntries()));
    for (size_t row = 0; row < entries->size(); ++row) {
        const std::optional<LeaderboardEntry>& entry = (*entries)[row];
        // A row past the count is emptied even if its slot still holds an entry. With a count of
        // 4, rows 0 to 3 can be filled and the others are blanked.
        if (row >= count || !entry) {
            SetRow(&_txtLeaderboardRanks, row, "");
            SetRow(&_txtLeaderboardNames, row, "");
            for (const auto* column : Columns()) SetRow(column, row, "");
            continue;
        }
        const std::string name = BoardReading::DisplayName(entry->_name);
        SetRow(&_txtLeaderboardRanks, row, DisplayNumber::Grouped(static_cast<double>(entry->_position)));
        // A position equal to the player's best rank marks the player's own row, which is tinted.
        SetRow(&_txtLeaderboardNames, row,
               entry->_position == ControllerLeaderboards::_pPlayerBestRank() ? "<color=yellow>" + name + "</color>"
                                                                              : name);
        const ControllerCollections::EventBadges counts = ControllerCollections::EventScoreToBadgeCount(entry->_score);
        const auto columns = Columns();
        // Bounded by the shorter of the two, so neither the columns nor the counts are read past
        // their end.
        for (size_t kind = 0; kind < columns.size() && kind < counts.size(); ++kind) {
            SetRow(columns[kind], row, std::to_string(counts[kind]));
        }
    }
    const ControllerCollections::EventBadges* own = ControllerCollections::_pEventBadges();
    // The loop below reads indexes 0 to 6, so it needs at least seven counts.
    if (own == nullptr || own->size() <= 6) return;
    const auto best = BestCounts();
    for (size_t kind = 0; kind < best.size(); ++kind) {
        if (best[kind] != nullptr) best[kind]->SetText(std::to_string((*own)[kind]));
    }
}

void ScreenPopupEventTrophies::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (BoardReading::Step(_requestedScores, _filteredScores, _displayedScores,
                           ScreenPopupEventPrize::BADGES_LEADERBOARD, true)) {
        UpdateScores();
    }
    BoardReading::TurnSpinner(_objSpinner.Get(), _displayedScores);
    // Waits for the back clip so that the popup does not vanish halfway through it; without an
    // animation the flow ends on the first frame after the press.
    if (_backPressed && (!_anim || !_anim->IsPlaying(ScreenPopupEvent::CLIP_BACK))) EndFlow();
}

void ScreenPopupEventTrophies::OnBtnBack() {
    // A second press while the clip runs would start the clip and the sound again.
    if (_backPressed) return;
    _backPressed = true;
    PlayClip(_anim.Get(), ScreenPopupEvent::CLIP_BACK);
    PlaySound("GUI_MENU_OUT");
}

void ScreenPopupEventTrophies::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // Claims the press before acting on it, then takes the same guarded path as the on-screen
    // button.
    isHandled = true;
    OnBtnBack();
}
