/*
 * Evaluates a slot's cards and shows the result. HandEvaluation works on the card list and writes
 * the hand type and mask, and ShowHandHighlight turns the type and card count into a highlight, a
 * frame position, a name and a sound. HideHandHighlight ends a claimed hand with its burst. The
 * values of eHighlight index both the highlight and the burst arrays, so their order must agree,
 * and _deadHandShown remembers between calls whether a dead slot has already been heard.
 */
#include "round/cards/HandEvaluation.h"
#include "round/data/GameData.h"
#include "round/slots/HandHolder.h"
#include "round/sound/OneShotSound.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"

using GameDefines::eHandType;

namespace {

constexpr const char* HAND_NAME_IN = "HandName_In";
constexpr const char* HAND_NAME_OUT = "HandName_Out";
// A hand made or a slot gone dead is heard a moment after the change that led to it.
constexpr float HAND_SOUND_DELAY = 0.15f;

// Given to the evaluation as its vine test; an entry without a display card counts as having no
// vine.
bool HasVine(const std::shared_ptr<HandHolder::HandCard>& entry) {
    return entry->displayCard && entry->displayCard->_hasVine;
}

// Where the highlight frame stands around the hand's cards, which the display sort puts first.
struct FramePlace {
    int cardCount;  // 0: any count
    float x;
    float y;
    float rotation;  // degrees in the screen plane
};

constexpr FramePlace CENTRED{0, 0, 40, 0};
// The more cards lie beside the hand, the further left and the more tilted the frame stands: a
// pair alone is centred, a pair among five cards sits at x -299, turned by 11 degrees.
constexpr FramePlace PAIR_PLACES[] = {{2, 0, 40, 0}, {3, -100, 38, 4}, {4, -193, 35, 8}, {5, -299, 28, 11}};
constexpr FramePlace THREE_PLACES[] = {{3, 0, 40, 0}, {4, -100, 38, 4.5f}, {5, -195, 35, 6.5f}};
constexpr FramePlace FOUR_PLACES[] = {{4, 0, 40, 0}, {5, -102, 40, 4}};

}  // namespace

void HandHolder::PrepareAndEvaluate() {
    // Without a card list the hand type and mask keep their old values.
    if (!_handCards) return;
    HandEvaluation::PrepareAndEvaluate(*_handCards, HasVine, _handType, _handMask);
}

int HandHolder::SortHandCardsForEvaluation() {
    if (!_handCards) return 0;
    return HandEvaluation::SortHandCardsForEvaluation(*_handCards, HasVine);
}

std::vector<std::shared_ptr<Card>> HandHolder::CreateEvaluationHand(int count) const {
    if (!_handCards) return {};
    return HandEvaluation::CreateEvaluationHand(*_handCards, count);
}

void HandHolder::SortHandCardsForDisplay() {
    if (_handCards) HandEvaluation::SortHandCardsForDisplay(*_handCards, _handMask);
}

void HandHolder::SetAcesHigh() {
    if (_handCards) HandEvaluation::SetAcesHigh(*_handCards);
}

bool HandHolder::IsDeadHand() const { return HandEvaluation::IsDeadHand(static_cast<size_t>(CardCount()), _handType); }

// Listed in the order of eHighlight, because ShowHandHighlight compares the position in this array
// with the enum's value.
std::array<engine::GameObject*, HandHolder::HIGHLIGHT_COUNT> HandHolder::Highlights() const {
    return {_highlightPair.Get(), _highlightThree.Get(), _highlightFour.Get(),
            _highlightFive.Get(), _highlightRoyal.Get(), _highlightDead.Get()};
}

// Same order as Highlights but without a dead entry, as a dead slot has no burst.
std::array<engine::ParticleSystem*, HandHolder::BURST_COUNT> HandHolder::Bursts() const {
    return {_collectPair.Get(), _collectThree.Get(), _collectFour.Get(), _collectFive.Get(), _collectRoyal.Get()};
}

std::optional<HandHolder::eHighlight> HandHolder::ClaimHighlightOf(eHandType handType) {
    switch (handType) {
        case eHandType::NO_HAND: return eHighlight::DEAD;
        case eHandType::PAIR: return eHighlight::PAIR;
        // The highlight follows the number of cards the hand covers, so two pair shares the one
        // for four cards.
        case eHandType::TWO_PAIR:
        case eHandType::FOUR_OF_A_KIND: return eHighlight::FOUR;
        case eHandType::THREE_OF_A_KIND: return eHighlight::THREE;
        case eHandType::STRAIGHT:
        case eHandType::FLUSH:
        case eHandType::FULL_HOUSE:
        case eHandType::STRAIGHT_FLUSH: return eHighlight::FIVE;
        case eHandType::ROYAL_FLUSH: return eHighlight::ROYAL;
        default: return std::nullopt;
    }
}

std::optional<HandHolder::eHighlight> HandHolder::HighlightOf(eHandType handType, int cardCount) {
    // A slot that still has room is not dead yet, so no hand shows nothing until the slot is full.
    if (handType == eHandType::NO_HAND && cardCount != MAX_CARDS) return std::nullopt;
    return ClaimHighlightOf(handType);
}

void HandHolder::ShowHandHighlight(eHandType oldHandType) {
    const int cardCount = CardCount();
    const std::optional<eHighlight> shown = HighlightOf(_handType, cardCount);
    const auto highlights = Highlights();
    for (size_t i = 0; i < highlights.size(); ++i) {
        // With no highlight to show, this turns all of them off, so one from an earlier hand
        // cannot stay.
        if (highlights[i] != nullptr) highlights[i]->SetActive(shown && static_cast<size_t>(*shown) == i);
    }
    // A new hand is heard when the type changed; a slot going dead keeps NO_HAND and is heard as it goes.
    const bool dead = shown == eHighlight::DEAD;
    // When a full slot first holds no hand, the type was NO_HAND before and after, so the type
    // alone would miss it. The flag catches that moment and keeps later refreshes of the same dead
    // slot silent.
    if (shown && (_handType != oldHandType || (dead && !_deadHandShown))) {
        PlayOneShotSound(dead ? "GAME_DEADHAND" : "GAME_MADEHAND", HAND_SOUND_DELAY);
    }
    // Stored after the test above, which needs the value from the previous call.
    _deadHandShown = dead;
    if (shown && _highlightFrame && GameData::_pInstance() != nullptr) PlaceHighlightFrame(*shown, cardCount);

    bool textShown = false;
    const int typeIndex = static_cast<int>(_handType);
    // The no-hand text follows the same rule as the dead highlight and appears in a full slot
    // alone.
    const bool named = _handType != eHandType::NO_HAND || cardCount == MAX_CARDS;
    for (size_t i = 0; i < _handNameTexts.size(); ++i) {
        engine::GameObject* text = _handNameTexts[i].Get();
        if (text == nullptr) continue;
        // The hand type is the index into the texts. The negative test comes before the cast,
        // which would turn a negative type into a huge index.
        const bool show = named && typeIndex >= 0 && static_cast<size_t>(typeIndex) == i;
        text->SetActive(show);
        textShown = textShown || show;
    }
    if (textShown && _handNameAnim) ExtensionMethods::RewindAndPlay(*_handNameAnim, HAND_NAME_IN);
}

// Takes the first row that fits the card count: two pair in a slot of five uses the four-card row
// at x -102. If no row fits, the frame stays where it is.
void HandHolder::PlaceHighlightFrame(eHighlight highlight, int cardCount) {
    std::span<const FramePlace> places;
    switch (highlight) {
        case eHighlight::PAIR: places = PAIR_PLACES; break;
        case eHighlight::THREE: places = THREE_PLACES; break;
        case eHighlight::FOUR: places = FOUR_PLACES; break;
        // Highlights that span the whole hand use the one centred row, whose count of 0 fits any
        // number of cards.
        default: places = std::span<const FramePlace>(&CENTRED, 1); break;
    }
    for (const FramePlace& place : places) {
        if (place.cardCount != 0 && place.cardCount != cardCount) continue;
        _highlightFrame->SetAnchoredPosition({place.x, place.y});
        _highlightFrame->SetLocalEulerAngles({0, 0, place.rotation});
        return;
    }
}

void HandHolder::PlayHandNameOut() {
    if (_handNameAnim) _handNameAnim->Play(HAND_NAME_OUT);
}

void HandHolder::HideHandHighlight(eHandType handType) {
    PlayHandNameOut();
    // Asks by type alone. HighlightOf would also weigh the card count, which a claim has already
    // lowered.
    const std::optional<eHighlight> claimed = ClaimHighlightOf(handType);
    if (!claimed) return;
    const size_t index = static_cast<size_t>(*claimed);
    if (engine::GameObject* highlight = Highlights()[index]) highlight->SetActive(false);
    if (*claimed == eHighlight::DEAD) _deadHandShown = false;
    // Guards the access below: the burst array is shorter than the highlight array.
    if (index >= BURST_COUNT) return;
    if (engine::ParticleSystem* burst = Bursts()[index]) {
        // The burst may have been switched off by KillHighlights or InitialiseHandHighlight, so it
        // is activated first. Stopping before playing starts it afresh if an earlier claim's burst
        // is still running.
        burst->GetGameObject().SetActive(true);
        burst->Stop();
        burst->Play();
    }
}

// Removes all signs of a hand at once, including bursts in progress and name texts, whereas
// ClearHandHighlight leaves both alone.
void HandHolder::KillHighlights() {
    PlayHandNameOut();
    _deadHandShown = false;
    for (engine::ParticleSystem* burst : Bursts()) {
        if (burst == nullptr) continue;
        burst->Stop();
        // Stopping ends the emission; clearing also drops the particles already in the air.
        burst->Clear();
        burst->GetGameObject().SetActive(false);
    }
    for (engine::GameObject* highlight : Highlights()) {
        if (highlight != nullptr) highlight->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>& text : _handNameTexts) {
        if (text) text->SetActive(false);
    }
}

void HandHolder::ClearHandHighlight() {
    // Reset along with the highlight, so the next dead hand in this slot is heard again.
    _deadHandShown = false;
    for (engine::GameObject* highlight : Highlights()) {
        if (highlight != nullptr && highlight->IsActiveSelf()) highlight->SetActive(false);
    }
}

// Brings the slot to its starting look. Unlike KillHighlights it plays no closing name animation,
// as the texts are simply switched off.
void HandHolder::InitialiseHandHighlight() {
    ClearHandHighlight();
    for (const engine::Ref<engine::GameObject>& text : _handNameTexts) {
        if (text) text->SetActive(false);
    }
    for (engine::ParticleSystem* burst : Bursts()) {
        if (burst == nullptr) continue;
        burst->GetGameObject().SetActive(false);
        burst->Stop();
    }
}
