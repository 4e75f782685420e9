// ControllerCollections: boosts, upgrades, event badges, high scores, the user name and the hint flags.
#include "progress/collections/ControllerCollections.h"

#include "progress/save/CurrentSaveSlot.h"
#include "progress/services/ProgressScreens.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A boost stock or count kept between 0 and the largest int.
int ClampCount(int64_t count) {
    // Takes 64 bits so that callers can add or subtract two ints without overflow before the
    // clamp: 2147483647 + 1 arrives intact and is stored as 2147483647.
    return static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// ---- Boosts ----------------------------------------------------------------------------------------

void ControllerCollections::SaveBoost(int boost) {
    // Checks neither the instance nor the index; the callers below do both and have already put
    // the new stock into the array that this reads.
    CurrentSaveSlot::SetInt(IndexedKey(KEY_BOOST, boost), _instance->_boosts[static_cast<size_t>(boost)]);
}

void ControllerCollections::SetBoost(int boost, int n) {
    if (!_instance || boost < 0 || boost >= BOOST_COUNT) return;
    _instance->_boosts[static_cast<size_t>(boost)] = ClampCount(n);
    SaveBoost(boost);
}

// The stock is widened before the addition, so the sum cannot overflow. A negative n lowers the
// stock, but not below 0: stock 2 with n = -5 gives 0.
void ControllerCollections::AddBoost(int boost, int n) {
    if (!_instance || boost < 0 || boost >= BOOST_COUNT) return;
    int& stock = _instance->_boosts[static_cast<size_t>(boost)];
    stock = ClampCount(int64_t{stock} + n);
    SaveBoost(boost);
}

// Asking for more than the stock empties it without telling the caller: stock 3 with n = 5 gives
// 0. A negative n adds.
void ControllerCollections::RemoveBoost(int boost, int n) {
    if (!_instance || boost < 0 || boost >= BOOST_COUNT) return;
    int& stock = _instance->_boosts[static_cast<size_t>(boost)];
    stock = ClampCount(int64_t{stock} - n);
    SaveBoost(boost);
}

// ---- Upgrades --------------------------------------------------------------------------------------

void ControllerCollections::IncreaseUpgradeLevel(int upgradeIndex) {
    if (!_instance) return;
    // Growing comes before the range check, so an upgrade new to the design data can be raised at
    // once. It also comes before the reference to the entry is taken, because growth can move the
    // elements.
    _instance->EnsureEntries();
    std::vector<int>& upgrades = _instance->_upgrades;
    if (upgradeIndex < 0 || upgradeIndex >= static_cast<int>(upgrades.size())) return;
    int& level = upgrades[static_cast<size_t>(upgradeIndex)];
    level = ClampCount(int64_t{level} + 1);
    CurrentSaveSlot::SetInt(IndexedKey(KEY_UPGRADES, upgradeIndex), level);
}

void ControllerCollections::ClearUpgrades() {
    if (!_instance) return;
    _instance->EnsureEntries();
    std::vector<int>& upgrades = _instance->_upgrades;
    // Writes a zero for each entry, since a key left alone would bring the old level back at the
    // next SessionStart.
    for (size_t i = 0; i < upgrades.size(); ++i) {
        upgrades[i] = 0;
        CurrentSaveSlot::SetInt(IndexedKey(KEY_UPGRADES, static_cast<int>(i)), 0);
    }
    const BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    auto* screen = facade != nullptr
                       ? dynamic_cast<ProgressScreens::IUpgrades*>(facade->FindScreen(ProgressScreens::UPGRADES))
                       : nullptr;
    // The screen is called last, when each level is already 0 in memory and in the slot. The cast
    // gives null for no screen or one of another type, and the clearing stands either way.
    if (screen != nullptr) screen->InitialiseSlots();
}

// ---- Event badges ----------------------------------------------------------------------------------

void ControllerCollections::IncreaseEventBadge(GameDefines::eEventRanking ranking) {
    const int index = static_cast<int>(ranking);
    // The enum is checked as a number, so MAX itself and values outside the enum are ignored.
    if (!_instance || index < 0 || index >= EVENT_BADGE_COUNT) return;
    int& count = _instance->_eventBadges[static_cast<size_t>(index)];
    count = ClampCount(int64_t{count} + 1);
    CurrentSaveSlot::SetInt(IndexedKey(KEY_EVENT_BADGES, index), count);
}

void ControllerCollections::ClearEventBadges() {
    if (!_instance) return;
    for (int i = 0; i < EVENT_BADGE_COUNT; ++i) {
        _instance->_eventBadges[static_cast<size_t>(i)] = 0;
        CurrentSaveSlot::SetInt(IndexedKey(KEY_EVENT_BADGES, i), 0);
    }
}

// ---- High scores -----------------------------------------------------------------------------------

void ControllerCollections::SetHighScore(int level, uint64_t score, bool forceSet) {
    if (!_instance) return;
    _instance->EnsureEntries();
    std::vector<uint64_t>& highScores = _instance->_highScores;
    if (level < 0 || level >= static_cast<int>(highScores.size())) return;
    uint64_t& stored = highScores[static_cast<size_t>(level)];
    // An equal score is not written again: with 500 stored, 500 and 400 both return here. With
    // forceSet, 400 replaces 500.
    if (score <= stored && !forceSet) return;
    stored = score;
    CurrentSaveSlot::SetULong(IndexedKey(KEY_HIGH_SCORE, level), score);
}

void ControllerCollections::ClearHighScores() {
    if (!_instance) return;
    _instance->EnsureEntries();
    const int count = static_cast<int>(_instance->_highScores.size());
    // Zero is never greater than a stored score, so without forceSet SetHighScore would return and
    // clear nothing.
    for (int level = 0; level < count; ++level) SetHighScore(level, 0, true);
}

// ---- Name and flags --------------------------------------------------------------------------------

void ControllerCollections::SetUserName(const std::string& name) {
    if (!_instance) return;
    _instance->_userName = name;
    CurrentSaveSlot::SetString(KEY_USER_NAME, name);
}

void ControllerCollections::SetUserNameChangeTime(engine::DateTime time) {
    if (!_instance) return;
    _instance->_userNameChangeTime = time;
    // Saved as text; SessionStart turns it back into a time with ParseGeneral, so the two formats
    // must stay compatible.
    CurrentSaveSlot::SetString(KEY_USER_NAME_CHANGE_TIME, time.ToString());
}

void ControllerCollections::SetEventsClicked(bool flag) {
    if (!_instance) return;
    _instance->_eventsClicked = flag;
    CurrentSaveSlot::SetBool(KEY_EVENTS_CLICKED, flag);
}

void ControllerCollections::SetFirstHandHelp(bool flag) {
    if (!_instance) return;
    _instance->_firstHandHelp = flag;
    CurrentSaveSlot::SetBool(KEY_FIRST_HAND_HELP, flag);
}

// ---- A new player ----------------------------------------------------------------------------------

void ControllerCollections::ResetAll() {
    // Each step goes through an operation that also saves, so a reload finds the reset values.
    // SetCoins and SetGems are used rather than the Remove functions so that no spending events
    // are sent. The unsaved event cost is not touched.
    if (!_instance) return;
    SetMapLevel(1);
    SetCoins(0);
    SetGems(0);
    SetUserName(std::string());
    SetUserNameChangeTime(engine::DateTime::MinValue());
    ClearUpgrades();
    ClearEventBadges();
    ClearHighScores();
    SetEventsClicked(false);
    SetFirstHandHelp(false);
    for (int boost = 0; boost < BOOST_COUNT; ++boost) SetBoost(boost, 0);
}
