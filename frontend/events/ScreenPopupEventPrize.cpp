/*
 * Shows an event prize and pays it when the player collects. Initialise stores the values,
 * OnShowScreen draws them, and OnBtnCollect starts the out clip, the payment, the claim and the
 * badge score upload. Payment runs through two flights whose pieces report back to the movement
 * end methods as they land. OnFrame ends the popup when the out clip is over, without waiting for
 * the flights, so the exit, pause and removal hooks settle whatever is left.
 */
#include "frontend/events/ScreenPopupEventPrize.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/events/PaidPrizes.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/events/ControllerEvents.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/format/GlobalDefines.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/PlatformProfile.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupEventPrize)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eEventRanking;
using GameDefines::GlobalDefines;

namespace {

// Turns a marker's place in the interface into the screen point a flight starts from. Without the
// effects layer the conversion is made with a null camera.
engine::Vector2 FlightStart(const engine::RectTransform* marker) {
    const ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    return ScreenTexts::ScreenPoint(effects != nullptr ? effects->_pUiCamera() : nullptr, marker);
}

}  // namespace

void ScreenPopupEventPrize::Describe(engine::TypeBuilder<ScreenPopupEventPrize>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtPositionCup);
    ENGINE_FIELD(type, _txtPositionBadge);
    ENGINE_FIELD(type, _txtBadgeWinner);
    ENGINE_FIELD(type, _txtAmountCoins);
    ENGINE_FIELD(type, _txtAmountGems);
    ENGINE_FIELD(type, _imgCup);
    ENGINE_FIELD(type, _imgBadge);
    ENGINE_FIELD(type, _objCoins);
    ENGINE_FIELD(type, _rectTransCoin);
    ENGINE_FIELD(type, _objGems);
    ENGINE_FIELD(type, _rectTransGem);
    ENGINE_FIELD(type, _stringBadgeWinners);
    type.Method("OnBtnCollect", &ScreenPopupEventPrize::OnBtnCollect);
}

// Stores the values without touching a widget, so it has to run before the show: OnShowScreen
// reads them once, and a later call would change what is paid but not what is displayed.
void ScreenPopupEventPrize::Initialise(int position, eEventRanking eventRanking, uint64_t prizeAmountCoins,
                                       uint64_t prizeAmountGems, int eventID) {
    _position = position;
    _eventRanking = eventRanking;
    _prizeAmountCoins = prizeAmountCoins;
    _prizeAmountGems = prizeAmountGems;
    _eventID = eventID;
}

void ScreenPopupEventPrize::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _collectPressed = false;
    const char* const placeKeys[] = {"EVENT_1ST", "EVENT_2ND", "EVENT_3RD"};
    // Places 1 to 3 have a localised word, any other place its number: 2 takes index 1,
    // "EVENT_2ND", while 7 becomes "7". The range check also keeps 0 and negative places out of
    // the array.
    const std::string place =
        _position >= 1 && _position <= 3 ? Localise(placeKeys[_position - 1]) : std::to_string(_position);
    if (_txtPositionCup) _txtPositionCup->SetText(place);
    if (_txtPositionBadge) _txtPositionBadge->SetText(place);
    engine::Image* picture = _position >= 1 && _position <= 3 ? _imgCup.Get() : _imgBadge.Get();
    const int ranking = static_cast<int>(_eventRanking);
    std::string winner;
    // The lower bound matters because a negative ranking cast to size_t would become a huge index.
    // The sprite list and the winner texts are then checked separately, as their lengths need not
    // match the enum; if one is too short, the other is still used.
    if (ranking >= 0 && ranking < static_cast<int>(eEventRanking::MAX)) {
        const auto index = static_cast<size_t>(ranking);
        const std::vector<SpriteName>* sprites = GameData::_pEventBadgeSprites();
        if (picture != nullptr && sprites != nullptr && index < sprites->size()) {
            picture->SetSprite(engine::Sprite::Find((*sprites)[index]));
        }
        if (index < _stringBadgeWinners.size()) winner = Localise(_stringBadgeWinners[index]);
    }
    // Written even when no winner text was found, so that a text from an earlier show does not
    // remain.
    if (_txtBadgeWinner) _txtBadgeWinner->SetText(winner);
    // The two tests are exact opposites for an integer, so one picture is on and the other off:
    // ranking 2 shows the cup, ranking 3 the badge.
    if (_imgCup) GlobalDefines::SetObjectActive(&_imgCup->GetGameObject(), ranking < 3);
    if (_imgBadge) GlobalDefines::SetObjectActive(&_imgBadge->GetGameObject(), ranking > 2);
    if (_txtAmountCoins)
        ExtensionMethods::SetTextAndRebuildParentLayout(*_txtAmountCoins, std::to_string(_prizeAmountCoins));
    if (_txtAmountGems)
        ExtensionMethods::SetTextAndRebuildParentLayout(*_txtAmountGems, std::to_string(_prizeAmountGems));
    PlayClip(_anim.Get(), CLIP_IN);
    // Collecting hides both prize objects, so a popup shown again has to turn them back on.
    GlobalDefines::SetObjectActive(_objCoins.Get(), true);
    GlobalDefines::SetObjectActive(_objGems.Get(), true);
}

// The collect button and the device back button both end here, so backing out also collects. The
// flag lets one press through per show; without it a second press during the out clip would send
// the claim and the score again.
void ScreenPopupEventPrize::OnBtnCollect() {
    if (_collectPressed) return;
    _collectPressed = true;
    PlayClip(_anim.Get(), CLIP_OUT);
    PlaySound("GAME_SIDEBET_WON");
    GlobalDefines::SetObjectActive(_objCoins.Get(), false);
    GlobalDefines::SetObjectActive(_objGems.Get(), false);
    const std::string profileName = PlatformProfile::GetUniqueLeaderboardProfileName();
    // The service may offer a prize again that it never recorded as claimed: the claim is sent again, the
    // prize and its badge are not paid twice.
    if (PaidPrizes::WasPaid(_eventID)) {
        engine::Log::Warning(std::string(LOG_TAG) + "The prize of event " + std::to_string(_eventID) +
                             " was paid already; the claim is sent again");
    } else {
        // Marked before any piece flies, so an offer of the same event that comes while pieces are
        // still in the air already counts as paid.
        PaidPrizes::MarkPaid(_eventID);
        StartFlights();
        ControllerCollections::IncreaseEventBadge(_eventRanking);
    }
    // Sent on both paths above, whether the prize is paid now or was paid before.
    if (ControllerEvents* events = ControllerEvents::_pInstance()) events->ClaimPrize(_eventID, profileName);
    // Read after the badge was added, so the uploaded total includes it.
    const uint64_t badgeScore = ControllerCollections::GetEventBadgesScore();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    // The upload needs a logged-in player, both service switches on, a user name and a total above
    // zero; otherwise the prize is still paid and claimed, and just the score stays unsent.
    if (boards != nullptr && PlatformProfile::_pIsLoggedIn() && PlatformProfile::_pIsKavenorEnabled() &&
        GameData::_pLeaderboardsEnabled() && !ControllerCollections::_pUserName().empty() && badgeScore != 0) {
        boards->UploadScore(BADGES_LEADERBOARD, profileName, badgeScore, false);
    }
}

// Starts one flight for the coins and one for the gems. Without the stats layer both aim at the
// zero point but still start, because the landing of the pieces is what pays the prize.
void ScreenPopupEventPrize::StartFlights() {
    const ScreenLayerStats* stats = ScreenLayerStats::_pInstance();
    _coinFlights.Start(FlightStart(_rectTransCoin.Get()), stats ? stats->GetCoinScreenPoint() : engine::Vector2::ZERO,
                       RewardFlights::TenPieces(_prizeAmountCoins), {this, &ScreenPopupEventPrize::CoinMovementEnd},
                       1.2f, 0.5f);
    // The second argument of PiecesOf grows with the prize and is never zero: 4 gems give 4 / 10 +
    // 1 = 1, and 25 gems give 25 / 10 + 1 = 3.
    _gemFlights.Start(FlightStart(_rectTransGem.Get()), stats ? stats->GetGemScreenPoint() : engine::Vector2::ZERO,
                      RewardFlights::PiecesOf(_prizeAmountGems, _prizeAmountGems / 10 + 1),
                      {this, &ScreenPopupEventPrize::GemMovementEnd}, 1.5f, 0.75f);
}

// Landing comes first and does not depend on the stats layer; without that layer just the pulse is
// lost.
void ScreenPopupEventPrize::CoinMovementEnd(uint64_t amount) {
    _coinFlights.Land(amount);
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->PulseCoins();
}

void ScreenPopupEventPrize::GemMovementEnd(uint64_t amount) {
    _gemFlights.Land(amount);
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->PulseGems();
}

void ScreenPopupEventPrize::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Pieces may still be in the air here; OnExitScreen settles them.
    if (_collectPressed && (!_anim || !_anim->IsPlaying(CLIP_OUT))) EndFlow();
}

void ScreenPopupEventPrize::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnCollect();
}

// Reached from exit, pause and removal, so it can run several times in one show, and also before
// anything was collected.
void ScreenPopupEventPrize::SettleFlights() {
    _coinFlights.Settle();
    _gemFlights.Settle();
}

void ScreenPopupEventPrize::OnExitScreen() {
    // Settled ahead of the base class's exit work, while the popup that the landing callbacks are
    // bound to is still in place; OnRemove keeps the same order.
    SettleFlights();
    ScreenBaseProject::OnExitScreen();
}

void ScreenPopupEventPrize::OnApplicationPause(bool paused) {
    // Acts on the way into the pause, since the program may not come back from it; resuming needs
    // nothing.
    if (paused) SettleFlights();
}

void ScreenPopupEventPrize::OnRemove() {
    SettleFlights();
    ScreenBaseProject::OnRemove();
}
