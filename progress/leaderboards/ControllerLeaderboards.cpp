/*
 * Sends scores to the web service and reads leaderboards back, with OnFrame watching the requests
 * until they end. A read takes two requests in turn: the first fetches the player's own row, and
 * its answer starts the second, which fetches the top of the same board. The entries then read can
 * have their names checked by the word filter, one at a time: InitFilterNames rewinds, and
 * FilterNames is called repeatedly until it returns true, while the filter's answers move the
 * index on.
 */
#include "progress/leaderboards/ControllerLeaderboards.h"

#include "progress/services/BadWordFilter.h"
#include "round/services/LeaderboardUploads.h"

#include "framework/startup/SingleInstance.h"

#include "utilities/json/JsonExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

using BraskEngine::JsonNodePtr;

ENGINE_REGISTER_TYPE(ControllerLeaderboards)

namespace {

// The reply's "scores" rows; none for an empty body, a reply without a value or without such a list.
JsonNodePtr ScoreRows(const std::string& body) {
    if (body.empty()) return nullptr;
    const JsonNodePtr reply = BraskEngine::Extensions::LoadJson(body);
    if (!reply || !reply->IsObject() || !reply->Has("scores")) return nullptr;
    const JsonNodePtr& rows = reply->Get("scores");
    return rows && rows->IsArray() ? rows : nullptr;
}

}  // namespace

void ControllerLeaderboards::OnCreate() {
    if (!BraskEngine::ClaimSingleInstance(_instance, *this,
                                          BraskEngine::SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX)))
        return;
    engine::DontDestroyOnLoad(&GetGameObject());
    _state = eLeaderboardState::IDLE;
    _leaderboardEntries = {};
    if (BadWordFilter::IFilter* filter = BadWordFilter::Current())
        filter->Add_pOnAnswer({this, &ControllerLeaderboards::OnFilterAnswer});
    LeaderboardUploads::InstallReceivers({this, &ControllerLeaderboards::UploadScore},
                                         {this, &ControllerLeaderboards::UpdateUser});
}

void ControllerLeaderboards::OnRemove() {
    // Only the instance that holds the slot has installed receivers, so a surplus one must not
    // clear them.
    if (_instance.Get() != this) return;
    if (BadWordFilter::IFilter* filter = BadWordFilter::Current())
        filter->Remove_pOnAnswer({this, &ControllerLeaderboards::OnFilterAnswer});
    // Empty receivers replace the ones bound to this object, which would otherwise outlive it.
    LeaderboardUploads::InstallReceivers({}, {});
    BraskEngine::ReleaseSingleInstance(_instance, *this);
}

// ---- Accessors ---------------------------------------------------------------------------------------------

const ControllerLeaderboards::Entries* ControllerLeaderboards::_pLeaderboardEntries() {
    return _instance ? &_instance->_leaderboardEntries : nullptr;
}
int32_t ControllerLeaderboards::_pNumberOfEntries() { return _instance ? _instance->_numberOfEntries : 0; }
ControllerLeaderboards::eLeaderboardState ControllerLeaderboards::_pState() {
    return _instance ? _instance->_state : eLeaderboardState::INVALID;
}
int32_t ControllerLeaderboards::_pPlayerBestRank() { return _instance ? _instance->_playerBestRank : -1; }
uint64_t ControllerLeaderboards::_pPlayerBestScore() { return _instance ? _instance->_playerBestScore : 0; }
// True when no read or score upload has the state to itself. Without an instance the state is
// INVALID, so the answer is false.
bool ControllerLeaderboards::_pReadyToRead() {
    const eLeaderboardState state = _pState();
    return state == eLeaderboardState::IDLE || state == eLeaderboardState::ERROR || state == eLeaderboardState::SUCCESS;
}

// ---- Requests ----------------------------------------------------------------------------------------------

void ControllerLeaderboards::GetScores(const std::string& leaderboardID, const std::string& userID) {
    // Starts the first of the two requests; the false at the end of the entry marks that the top
    // list is still to be asked for.
    _state = eLeaderboardState::READ_SCORES;
    _reads.push_back(
        {leaderboardID, userID,
         WebApi::Request::Send("getLeaderboard", {{"username", userID}, {"leaderboard", leaderboardID}}, _timeOut),
         false});
}

void ControllerLeaderboards::UploadScore(const std::string& leaderboardID, const std::string& userID, uint64_t score,
                                         bool cumulativeScore) {
    _state = eLeaderboardState::WRITE_SCORE;
    // The service receives the score as decimal text, and "add" tells it whether the score is
    // cumulative.
    _writes.push_back(WebApi::Request::Send("saveScore",
                                            {{"username", userID},
                                             {"leaderboard", leaderboardID},
                                             {"score", std::to_string(score)},
                                             {"add", cumulativeScore ? "1" : "0"}},
                                            _timeOut));
}

void ControllerLeaderboards::UpdateUser(const std::string& userID) {
    // Sending this does not change the state, but it shares the list of writes, so its end sets
    // success or error just as a score upload does.
    _writes.push_back(WebApi::Request::Send("updateUser", {{"username", userID}}, _timeOut));
}

void ControllerLeaderboards::OnFrame() {
    // Whatever ends, in the order started, sets the state.
    for (auto it = _writes.begin(); it != _writes.end();) {
        if (!(*it)->IsDone()) {
            ++it;
            continue;
        }
        _state = (*it)->Failed() ? eLeaderboardState::ERROR : eLeaderboardState::SUCCESS;
        // Erase returns the element after the removed one, so the iterator is not advanced again.
        it = _writes.erase(it);
    }
    // Runs by index because finished reads are erased on the way; the index moves on only when the
    // entry stays.
    for (size_t i = 0; i < _reads.size();) {
        Read& read = _reads[i];
        if (!read.request->IsDone()) {
            ++i;
            continue;
        }
        if (read.request->Failed()) {
            // A failure at either step ends the whole read. If the first request fails, the old
            // player row and list both remain; if the second fails, the player row is new and the
            // list is the old one.
            _state = eLeaderboardState::ERROR;
        } else if (!read.topList) {
            // The entry stays in the list with its second request, which is looked at from the
            // next frame on.
            OnPlayerRow(read);
            ++i;
            continue;
        } else {
            OnTopList(read);
        }
        _reads.erase(_reads.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ControllerLeaderboards::OnPlayerRow(Read& read) {
    // The text must be read before the assignment below replaces the request that holds it.
    ReadPlayerRow(read.request->Text(), read.userID);
    read.topList = true;
    read.request =
        WebApi::Request::Send("getLeaderboard", {{"start", "0"}, {"leaderboard", read.leaderboardID}}, _timeOut);
}

void ControllerLeaderboards::OnTopList(const Read& read) {
    _state = eLeaderboardState::SUCCESS;
    ReadTopList(read.request->Text());
}

void ControllerLeaderboards::ReadPlayerRow(const std::string& body, const std::string& userID) {
    // Cleared first, so that a board without a row for this user does not show the rank and score
    // of an earlier one. A rank of -1 stands for no rank, as it does in the accessor without an
    // instance.
    _playerBestRank = -1;
    _playerBestScore = 0;
    const JsonNodePtr rows = ScoreRows(body);
    if (!rows) return;
    for (const JsonNodePtr& row : rows->Elements()) {
        if (WebApi::ReplyValue(row, "u") != userID) continue;
        const std::optional<int32_t> rank = engine::text::ParseInt32(WebApi::ReplyValue(row, "p"));
        const std::optional<uint64_t> score = engine::text::ParseUInt64(WebApi::ReplyValue(row, "s"));
        // Rank and score are taken together or not at all, so the pair cannot mix a new value with
        // a cleared one.
        if (!rank || !score) return;
        _playerBestRank = *rank;
        _playerBestScore = *score;
    }
}

void ControllerLeaderboards::ReadTopList(const std::string& body) {
    _leaderboardEntries = {};
    _numberOfEntries = 0;
    const JsonNodePtr rows = ScoreRows(body);
    if (!rows) return;
    // The list holds the first ten rows; the count says how many it holds. A row that does not read ends
    // the list there.
    for (const JsonNodePtr& row : rows->Elements()) {
        // Tested before the write, which keeps the index below within the table.
        if (_numberOfEntries == MAX_ENTRIES) break;
        const std::optional<int32_t> position = engine::text::ParseInt32(WebApi::ReplyValue(row, "p"));
        const std::optional<uint64_t> score = engine::text::ParseUInt64(WebApi::ReplyValue(row, "s"));
        if (!position || !score) break;
        // The count doubles as the index of the next free place. If the third row does not read,
        // places 0 and 1 are filled and the count is 2.
        _leaderboardEntries[static_cast<size_t>(_numberOfEntries++)] =
            LeaderboardEntry{WebApi::ReplyValue(row, "u"), *position, *score};
    }
}

// ---- Name masking ------------------------------------------------------------------------------------------

void ControllerLeaderboards::InitFilterNames() {
    // Needed before each new list is masked, because ReadTopList does not rewind the index.
    // Clearing the wait flag means that an answer still due is ignored until another check has
    // been sent.
    _filterIndex = 0;
    _filterWaitAsyncResult = false;
}

// Each call deals with at most one entry and returns false while there is more to do, so the
// caller repeats it over time. Without a filter it returns true at once and the names stay as they
// are.
bool ControllerLeaderboards::FilterNames() {
    BadWordFilter::IFilter* filter = BadWordFilter::Current();
    if (filter == nullptr) return true;
    if (_filterWaitAsyncResult) return false;
    if (_filterIndex >= _numberOfEntries) return true;
    const std::optional<LeaderboardEntry>& entry = _leaderboardEntries[static_cast<size_t>(_filterIndex)];
    const std::string name = entry ? entry->_name : std::string();
    const size_t bar = name.find('|');
    // Only a name with exactly one bar is checked. "id7|Ace" has "Ace" sent to the filter, while
    // "Ace" or "a|b|c" is passed over unchanged.
    if (name.empty() || bar == std::string::npos || name.find('|', bar + 1) != std::string::npos) {
        ++_filterIndex;
        return false;
    }
    // Set before the call, since an answer given from inside CheckBadWords would otherwise be
    // dropped by OnFilterAnswer.
    _filterWaitAsyncResult = true;
    filter->CheckBadWords(name.substr(bar + 1));
    return false;
}

void ControllerLeaderboards::OnFilterAnswer(const std::string& text, bool containsBadWord) {
    (void)text;
    // Drops answers while no check is pending, so that they do not push the index past an
    // unchecked name.
    if (!_filterWaitAsyncResult) return;
    // The index is tested again because a new and shorter list may have been read while the check
    // was under way.
    if (containsBadWord && _filterIndex < _numberOfEntries) {
        std::optional<LeaderboardEntry>& entry = _leaderboardEntries[static_cast<size_t>(_filterIndex)];
        // The part before the bar is kept and only the checked part is replaced: "id7|Ace" becomes
        // "id7|" followed by the mask.
        if (entry) entry->_name = entry->_name.substr(0, entry->_name.find('|')) + "|" + MASK;
    }
    ++_filterIndex;
    _filterWaitAsyncResult = false;
}

std::string ControllerLeaderboards::RichTextSafe(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        if (c == '<') {
            // Wrapping each opening bracket keeps a tag in the text from taking effect: "<b>"
            // becomes "<noparse><</noparse>b>". The closing bracket needs no treatment, because it
            // starts no tag by itself.
            safe += "<noparse><</noparse>";
        } else {
            safe.push_back(c);
        }
    }
    return safe;
}
