/*
 * Sets a hand slot up for a round and fans its cards out on an arc, frame by frame. Initialise
 * must come first: until then _handCards holds no list and OnFrame leaves the slot alone. In a
 * frame, zaps are handled before places, faces and glow, so the layout works on the shortened
 * list. A card's position in _handCards also picks its bit in _handMask, so a change to the list
 * calls for a new evaluation. Taking a card out of play has separate steps: the entry leaves the
 * list, the Card goes to the deck and the display object to the pool.
 */
#include "round/slots/HandHolder.h"

#include "round/cards/ControllerDeck.h"
#include "round/cards/ControllerDisplayCardPool.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>

using GameDefines::eBoost;
using GameDefines::eHandType;
using GameDefines::eValue;

ENGINE_REGISTER_TYPE(HandHolder)

namespace {

// The zone whose slot art an event round shows.
constexpr int EVENT_ZONE = static_cast<int>(GameDefines::eZone::EVENT);
// The wobble of a hand's cards: 12 radians per second, up to 24 units outwards and 4 % wider.
constexpr float WOBBLE_SPEED = 12;
constexpr float WOBBLE_RADIUS = 12;
constexpr float WOBBLE_SPREAD = 0.02f;
// Cards follow their arc place at 1 radian and slide in at 900 units per second; the glow at 3 per second.
constexpr float ARC_SPEED = 1;
constexpr float SLIDE_IN_SPEED = 900;
constexpr float GLOW_SPEED = 3;
// A card's tilt follows its angle a quarter more steeply; the layout leaves the cards alone during the
// first 3 seconds of the fairy's swirl.
constexpr float TILT_FACTOR = 1.25f;
constexpr float SWIRL_HOLD_TIME = 3;

// Gives null for a missing list or an index outside it; SetSprite then leaves the image as it is,
// so a zone without art of its own does no harm.
template <class T>
const T* Entry(const std::vector<T>* list, int index) {
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

void SetSprite(engine::Image* image, const SpriteName* name) {
    if (image != nullptr && name != nullptr) image->SetSprite(engine::Sprite::Find(*name));
}

}  // namespace

// Describes the layout parts only. Run-time state such as _handCards and _handMask is left out and
// is set by Initialise.
void HandHolder::Describe(engine::TypeBuilder<HandHolder>& type) {
    ENGINE_FIELD(type, _root);
    ENGINE_FIELD(type, _destroyedOverlay);
    ENGINE_FIELD(type, _transCards);
    ENGINE_FIELD(type, _scorePopup);
    ENGINE_FIELD(type, _scorePopupAnim);
    ENGINE_FIELD(type, _txtScore);
    ENGINE_FIELD(type, _txtScoreFrenzy);
    ENGINE_FIELD(type, _scorePopupHolder);
    ENGINE_FIELD(type, _highlightFrame);
    ENGINE_FIELD(type, _highlightPair);
    ENGINE_FIELD(type, _highlightThree);
    ENGINE_FIELD(type, _highlightFour);
    ENGINE_FIELD(type, _highlightFive);
    ENGINE_FIELD(type, _highlightRoyal);
    ENGINE_FIELD(type, _highlightDead);
    ENGINE_FIELD(type, _collectPair);
    ENGINE_FIELD(type, _collectThree);
    ENGINE_FIELD(type, _collectFour);
    ENGINE_FIELD(type, _collectFive);
    ENGINE_FIELD(type, _collectRoyal);
    ENGINE_FIELD(type, _frenzyParticles);
    ENGINE_FIELD(type, _handNameTexts);
    ENGINE_FIELD(type, _handNameAnim);
    ENGINE_FIELD(type, _imgHolder);
    ENGINE_FIELD(type, _imgHolderGlow);
    ENGINE_FIELD(type, _shadow);
    ENGINE_FIELD(type, _centre);
}

// The old cards are found as children of the card container, not through _handCards, so the list
// can be emptied before their display objects go back to the pool.
void HandHolder::Initialise(int index) {
    _handCards.emplace();
    _handType = eHandType::NO_HAND;
    _handMask = 0;
    _index = index;
    if (_root) _root->SetActive(true);
    if (_destroyedOverlay) _destroyedOverlay->SetActive(false);
    if (_scorePopup) _scorePopup->SetActive(false);
    ReturnCardsInHandToPool();

    const int zone = ControllerRound::_pIsEvent() ? EVENT_ZONE : ControllerRound::_pZone();
    // A negative zone keeps the art and shadow that the slot already shows.
    if (zone >= 0) {
        SetSprite(_imgHolder.Get(), Entry(GameData::_pHandHolderSprites(), zone));
        SetSprite(_imgHolderGlow.Get(), Entry(GameData::_pHandHolderGlowSprites(), zone));
        const std::vector<bool>* shadows = GameData::_pHandHolderShadows();
        // The range is checked here because Entry returns a pointer to an element, and a
        // vector<bool> has no addressable bools to point to.
        if (_shadow && shadows != nullptr && static_cast<size_t>(zone) < shadows->size()) {
            _shadow->SetActive((*shadows)[static_cast<size_t>(zone)]);
        }
    }

    _claimHandEnabled = true;
    _droppableEnabled = true;
    _playedHandType = eHandType::INVALID;
    _highlightValue = 0;
    if (_imgHolderGlow) ExtensionMethods::SetAlpha(*_imgHolderGlow, _highlightValue);
    InitialiseHandHighlight();
}

void HandHolder::ReturnCardsInHandToPool() {
    if (!_transCards) return;
    for (engine::GameObject* child : _transCards->GetGameObject().GetChildren()) {
        if (auto* displayCard = child->GetComponent<DisplayCard>()) ReturnToPool(*displayCard);
    }
}

int HandHolder::CardCount() const { return _handCards ? static_cast<int>(_handCards->size()) : 0; }

// Angles are centred on 0, the top of the arc. Five cards stand at -0.216, -0.108, 0, 0.108 and
// 0.216 radians, two cards at -0.054 and 0.054.
float HandHolder::GetArcValue(int index) const {
    const int count = CardCount();
    if (count == 0) return 0;
    return ARC_SPACING * static_cast<float>(index) - ARC_SPACING / 2 * static_cast<float>(count - 1);
}

engine::Vector3 HandHolder::GetCentrePosition() const {
    return _centre ? _centre->GetPosition() : engine::Vector3::ZERO;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Entries
// without a display card are not counted, and the result can be lower than CardCount().
int HandHolder::CountEntries(bool (*carries)(const DisplayCard&)) const {
    if (!_handCards) return 0;
    return static_cast<int>(std::count_if(_handCards->begin(), _handCards->end(), [carries](const auto& entry) {
        return entry->displayCard && carries(*entry->displayCard);
    }));
}

int HandHolder::GemsInHand() const {
    return CountEntries([](const DisplayCard& card) { return card._hasGem; });
}

int HandHolder::BombsInHand() const {
    return CountEntries([](const DisplayCard& card) { return card._hasBomb; });
}

int HandHolder::DynamiteInHand() const {
    return CountEntries([](const DisplayCard& card) { return card._hasDynamite; });
}

int HandHolder::BonusMovesInHand() const {
    return CountEntries([](const DisplayCard& card) { return card._hasBonusMoves; });
}

// Rebuilds the list of cards that are outside the hand, carry no vine and are not the card just
// dropped. With a pair at places 0 and 1, a vine on 2 and an older plain card on 3, only the card
// at 3 is listed.
void HandHolder::UpdateUnusedCardListForVines(const std::shared_ptr<HandCard>& lastDroppedCard) {
    _handCardsUnused.clear();
    if (!_handCards) return;
    const int count = CardCount();
    const int vines = CountEntries([](const DisplayCard& card) { return card._hasVine; });
    // The list stays empty for a slot without a hand that is full, or that has four cards with at
    // least three vines. Four cards with two vines still get a list.
    if (count >= 4 && _handType == eHandType::NO_HAND && (vines > 2 || count == MAX_CARDS)) return;
    for (size_t k = 0; k < _handCards->size(); ++k) {
        const std::shared_ptr<HandCard>& entry = (*_handCards)[k];
        if (InHand(static_cast<int>(k)) || !entry->displayCard || entry->displayCard->_hasVine) continue;
        if (entry == lastDroppedCard) continue;
        _handCardsUnused.push_back(entry);
    }
}

// Decided once, on entry: the slot glows only if a card is being dragged at that moment.
void HandHolder::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    _doHighlight = ScreenGame::_pDraggedCard() != nullptr;
}

void HandHolder::OnPointerExit(engine::PointerEventData& /*eventData*/) { _doHighlight = false; }

// Outside a running round the slot stands still. The check of _handCards also covers the helpers
// below, which dereference it without a test of their own.
void HandHolder::OnFrame() {
    if (ControllerGameFlow::_pGameFlowState() != ControllerGameFlow::eGameFlowState::GAME_ROUND) return;
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr || !_handCards) return;
    ZapCards();
    LayOutCards(*screen);
    ShowFaces();
    UpdateGlow();
}

void HandHolder::ZapCards() {
    for (size_t i = 0; i < _handCards->size(); ++i) {
        // A copy of the pointer, not a reference into the list: RemoveEntry erases the list's own
        // pointer while the entry is still in use here.
        const std::shared_ptr<HandCard> entry = (*_handCards)[i];
        DisplayCard* displayCard = entry->displayCard.Get();
        if (!entry->card || displayCard == nullptr || !displayCard->_ufoZap) continue;
        displayCard->_ufoZap = false;
        ControllerRound::_pUfoZaps(ControllerRound::_pUfoZaps() + 1);
        // The zap counts a blocker before the deck gets the card back: a joker that stood in as a blocker is
        // a joker again once it is back.
        const bool wasJoker = displayCard->_wasJoker;
        displayCard->UfoZapCard();
        ReturnUsedCard(entry->card, wasJoker);
        RemoveEntry(entry);
        // Removing an entry shifts the later ones down, so the old mask no longer fits. With
        // places 0 and 1 marked, removing card 0 moves its partner to 0 while the mask still marks
        // 1.
        SetAcesHigh();
        PrepareAndEvaluate();
        ShowHandHighlight(eHandType::NO_HAND);
    }
}

void HandHolder::LayOutCards(const ScreenGame& screen) {
    HandCardList& entries = *_handCards;
    // While the nuke is active the targets are left alone, so values set elsewhere are not
    // overwritten by the regular fan.
    if (!screen.GetBoostActive(static_cast<int>(eBoost::NUKE))) {
        for (size_t i = 0; i < entries.size(); ++i) entries[i]->arcDesired = GetArcValue(static_cast<int>(i));
    }
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // Runs from -1 to 1. Wrapping the phase to one turn keeps the sine's argument small however
    // long the game has been running.
    const float wobble = std::sin(engine::Mathf::Repeat(time * WOBBLE_SPEED, 2 * engine::Mathf::PI));
    const float deltaTime = engine::Time::DeltaTime();
    const bool swirlHolds = ScreenGame::_pSwirlActive() && ScreenGame::_pSwirlTime() < SWIRL_HOLD_TIME;
    int placed = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        HandCard& entry = *entries[k];
        DisplayCard* displayCard = entry.displayCard.Get();
        if (displayCard == nullptr) continue;
        const bool inHand = InHand(static_cast<int>(k));
        // Only cards of the hand wobble. At wobble -1 they get 0 units and a spread of 1, at 0
        // they get 12 and 1.02, at 1 they get 24 and 1.04.
        const float extraRadius = inHand ? (wobble + 1) * WOBBLE_RADIUS : 0;
        const float spread = inHand ? 1 + WOBBLE_SPREAD + WOBBLE_SPREAD * wobble : 1;
        // A card whose move is still delayed keeps its angle and its distance. Once free, an
        // offset of 120 units is gone after about 0.13 seconds.
        if (displayCard->_moveDelay == 0) {
            entry.arcCurrent = engine::Mathf::MoveTowards(entry.arcCurrent, entry.arcDesired, ARC_SPEED * deltaTime);
            entry.radiusAdd = engine::Mathf::MoveTowards(entry.radiusAdd, 0, SLIDE_IN_SPEED * deltaTime);
        }
        const float angle = spread * entry.arcCurrent;
        const float radius = ARC_RADIUS + entry.radiusAdd + extraRadius;
        // The angle is measured from straight up, hence sine for x and cosine for y. Subtracting
        // ARC_RADIUS puts the middle card at the container's origin: a resting card at 0 radians
        // lands on (0, 0), one at 0.216 at about (386, -42) with a tilt of about -15.5 degrees.
        const engine::Vector2 point{radius * std::sin(angle), radius * std::cos(angle)};
        displayCard->_angularArc = point.Normalized();
        // Only position and tilt are withheld during the swirl. The arc values above keep moving,
        // so afterwards the cards head for places that are up to date.
        if (!swirlHolds) {
            displayCard->SetDesiredPosition({point.x, point.y - ARC_RADIUS, 0}, false);
            displayCard->_zRot = -angle * engine::Mathf::RAD2DEG * TILT_FACTOR;
        }
        const auto first = inHand ? GameDefines::eCardCanvasOrder::HAND1VALID : GameDefines::eCardCanvasOrder::HAND1;
        // The running number is shared by both ranges, so cards of the hand, and likewise those
        // outside it, keep their left-to-right stacking.
        displayCard->_canvasOrder = static_cast<int>(first) + placed;
        ++placed;
    }
}

// Runs every frame, so the cards turn face up again as soon as the hand is no longer dead. In a
// dead hand only blockers show their front, and the extras of each card are initialised with
// false.
void HandHolder::ShowFaces() {
    const bool dead = IsDeadHand();
    for (const std::shared_ptr<HandCard>& entry : *_handCards) {
        DisplayCard* displayCard = entry->displayCard.Get();
        if (displayCard == nullptr) continue;
        if (!dead) {
            displayCard->_showFront = true;
            continue;
        }
        displayCard->_showFront = entry->card && entry->card->_pValue() == eValue::BLOCKER;
        displayCard->InitialiseGem(false);
        displayCard->InitialiseBomb(false, 0);
        displayCard->InitialiseDynamite(false, 0);
        displayCard->InitialiseBonusMoves(false, 0);
    }
}

void HandHolder::UpdateGlow() {
    _highlightValue = engine::Mathf::MoveTowards(_highlightValue, _doHighlight ? GLOW_MAX : 0,
                                                 GLOW_SPEED * engine::Time::DeltaTime());
    if (_imgHolderGlow) ExtensionMethods::SetAlpha(*_imgHolderGlow, _highlightValue);
}

// Looks for the same entry object, not for an equal card, so two cards of the same value cannot be
// mixed up. Later entries move down one place.
bool HandHolder::RemoveEntry(const std::shared_ptr<HandCard>& entry) {
    if (!_handCards) return false;
    const auto found = std::find(_handCards->begin(), _handCards->end(), entry);
    if (found == _handCards->end()) return false;
    _handCards->erase(found);
    return true;
}

// PrePoolReturn has to run before the object is handed to the pool. The slot's entry and its Card
// are not touched, so the caller deals with those.
void HandHolder::ReturnToPool(DisplayCard& displayCard) {
    displayCard.PrePoolReturn();
    ControllerDisplayCardPool::ReturnObjectToPool(displayCard.GetGameObject());
}

// Reads the joker flag from the display card, so call it while that still carries the flag;
// without a display card the card counts as no joker. ZapCards saves the flag first and uses the
// other overload.
void HandHolder::ReturnUsedCard(const HandCard& entry) {
    const DisplayCard* displayCard = entry.displayCard.Get();
    ReturnUsedCard(entry.card, displayCard != nullptr && displayCard->_wasJoker);
}

void HandHolder::ReturnUsedCard(const std::shared_ptr<Card>& card, bool wasJoker) {
    if (ControllerDeck* deck = ControllerDeck::_pInstance()) deck->ReturnUsedCard(card, wasJoker);
}

bool HandHolder::IsBlocker(const HandCard& entry) { return entry.card && entry.card->_pValue() == eValue::BLOCKER; }

// Without a screen, a camera or a card the answer is (0, 0), which a caller cannot tell from a
// real point there.
engine::Vector2 HandHolder::ScreenPointOf(const DisplayCard* displayCard) {
    const ScreenGame* screen = ScreenGame::_pInstance();
    const engine::Camera* camera = screen != nullptr ? screen->_pUiCamera() : nullptr;
    if (camera == nullptr || displayCard == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, displayCard->GetTransform().GetPosition());
}

// The mask reads from left to right: place 0 is bit 4 and place 4 is bit 0. A mask of 24 (binary
// 11000) marks places 0 and 1. The range check comes first so that the shift count stays within 0
// to 4.
bool HandHolder::InHand(int position) const {
    return position >= 0 && position < MAX_CARDS && (_handMask & (1 << (MAX_CARDS - 1 - position))) != 0;
}
