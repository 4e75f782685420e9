#include "tools/levelcheck/LevelPlayer.h"

#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"
#include "round/slots/HandHolder.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

using GameDefines::eBoost;
using GameDefines::eHandType;
using GameDefines::eLevelObjective;

namespace level_check {

namespace {

// A drop that raises a slot's hand type is always worth a move; a drop that only builds towards a flush
// or a straight is worth one when it adds at least this much.
constexpr int MIN_DROP_GAIN = 20;
// The oldest belt card is about to reach the saw once it is this far left.
constexpr float SAW_PRESSURE_X = ScreenGame::CARD_CONVEYOR_X_MIN + 1.3f * ScreenGame::CARD_CONVEYOR_SPACING;
// A card whose drag was refused (frozen, bubbled, a claim in flight) is tried again after this long.
constexpr double REFUSED_SECONDS = 0.25;
// With this little time left, or no moves, every hand is claimed as it stands.
constexpr float LAST_SECONDS = 5.0f;
// The time a boost's button or target is given to answer a tap.
constexpr double BOOST_SECONDS = 0.05;
// A belt empty for this long means the slots hold the deck: a claim frees cards.
constexpr double STARVING_SECONDS = 2;

ScreenGame& Screen() { return *ScreenGame::_pInstance(); }

bool IsOpen(const HandHolder* slot) {
    return slot != nullptr && slot->GetGameObject().IsActiveSelf() && slot->_pDroppableEnabled();
}

// The hand an objective asks for, where it asks for a straight or better; NO_HAND otherwise.
eHandType HandAskedFor(eLevelObjective objective) {
    switch (objective) {
        case eLevelObjective::COLLECT_STRAIGHT:
        case eLevelObjective::COLLECT_A_LOW_STRAIGHT: return eHandType::STRAIGHT;
        case eLevelObjective::COLLECT_FLUSH:
        case eLevelObjective::COLLECT_D_FLUSH:
        case eLevelObjective::COLLECT_H_FLUSH:
        case eLevelObjective::COLLECT_S_FLUSH:
        case eLevelObjective::COLLECT_C_FLUSH: return eHandType::FLUSH;
        case eLevelObjective::COLLECT_STRAIGHTFLUSH:
        case eLevelObjective::COLLECT_D_STRAIGHTFLUSH:
        case eLevelObjective::COLLECT_H_STRAIGHTFLUSH:
        case eLevelObjective::COLLECT_S_STRAIGHTFLUSH:
        case eLevelObjective::COLLECT_C_STRAIGHTFLUSH:
        case eLevelObjective::COLLECT_A_LOW_STRAIGHTFLUSH: return eHandType::STRAIGHT_FLUSH;
        case eLevelObjective::COLLECT_ROYALFLUSH:
        case eLevelObjective::COLLECT_D_ROYALFLUSH:
        case eLevelObjective::COLLECT_H_ROYALFLUSH:
        case eLevelObjective::COLLECT_S_ROYALFLUSH:
        case eLevelObjective::COLLECT_C_ROYALFLUSH: return eHandType::ROYAL_FLUSH;
        default: return eHandType::NO_HAND;
    }
}

// The best hand that an objective still open asks for (NO_HAND when none asks for a straight or better).
eHandType AimedHand() {
    const ControllerRound::ObjectiveList* objectives = ControllerRound::_pObjectives();
    const std::vector<bool>* complete = ControllerRound::_pObjectivesComplete();
    eHandType aim = eHandType::NO_HAND;
    if (objectives == nullptr) return aim;
    for (size_t i = 0; i < objectives->size(); ++i) {
        if (complete != nullptr && i < complete->size() && (*complete)[i]) continue;
        aim = std::max(aim, HandAskedFor((*objectives)[i]._pOjectiveType()));
    }
    return aim;
}

bool IsRoundClosing() {
    if (ControllerRound::_pHasMovesLimit() && ControllerRound::_pMovesRemaining() <= 0) return true;
    return ControllerRound::_pHasTimeLimit() && ControllerRound::_pGameTime() < LAST_SECONDS;
}

}  // namespace

int FramesFor(double seconds, double frame) {
    // A hair under a whole frame counts as that frame, so that rounding leaves no frame over.
    constexpr double TOLERANCE = 1e-6;
    return std::max(1, static_cast<int>(std::ceil(seconds / frame - TOLERANCE)));
}

LevelPlayer::LevelPlayer(engine::Engine& game, HazardWatch& watch, Options options)
    : _game(game), _watch(watch), _options(options) {}

void LevelPlayer::Step() {
    _game.Step(_options.frame);
    ++_frame;
    _watch.Observe();
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen != nullptr && screen->_pConveyorCards().empty()) {
        if (_emptyBeltSince < 0) _emptyBeltSince = _frame;
    } else {
        _emptyBeltSince = -1;
    }
}

void LevelPlayer::Wait() {
    if (ScreenGame::_pInstance() != nullptr && AllOpenSlotsFull()) {
        // With every open slot full no belt card is taken and none reaches the saw: a slot holding a hand is
        // claimed (as a player whose slots are full must), so the belt runs on into the saw.
        if (TryClaim(true)) return;
        // While the player holds NUKE or ROCKET, dead hands do not end the round: they are blasted away.
        if (DeadSlot() && (TryRocket() || TryBoost(eBoost::NUKE))) return;
    }
    Step();
}

void LevelPlayer::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void LevelPlayer::Tap(engine::Vector2 point) {
    _game.GetInput().SetTouch(0, point);
    _game.GetInput().ReleaseTouch(0);
    StepFrames(2);
}

void LevelPlayer::Drag(engine::Vector2 from, engine::Vector2 to) {
    _game.GetInput().SetTouch(0, from);
    Step();
    _game.GetInput().SetTouch(0, to);
    Step();
    _game.GetInput().ReleaseTouch(0);
    Step();
}

std::optional<CardFace> LevelPlayer::FaceOf(const DisplayCard& card) {
    if (!card._card) return std::nullopt;
    return CardFace{card._card->_pValue(), card._card->_pSuit()};
}

std::vector<CardFace> LevelPlayer::FacesIn(const HandHolder& slot) {
    std::vector<CardFace> faces;
    if (slot._pHandCards() == nullptr) return faces;
    for (const auto& entry : *slot._pHandCards()) {
        if (entry->card) faces.push_back({entry->card->_pValue(), entry->card->_pSuit()});
    }
    return faces;
}

std::vector<int> LevelPlayer::OpenSlots() const {
    std::vector<int> open;
    for (int index = 0; index < ControllerRound::MAX_NUMBER_OF_HANDS; ++index) {
        if (IsOpen(Screen().GetHandHolder(index))) open.push_back(index);
    }
    return open;
}

bool LevelPlayer::IsUnderPressure() const {
    const auto& belt = Screen()._pConveyorCards();
    return !belt.empty() && belt.back().Get() != nullptr && belt.back()->_desiredPosition.x < SAW_PRESSURE_X;
}

bool LevelPlayer::IsStarving() const {
    return _emptyBeltSince >= 0 && _frame - _emptyBeltSince >= FramesFor(STARVING_SECONDS, _options.frame);
}

bool LevelPlayer::IsRefused(const DisplayCard* card) const {
    const auto found = _refused.find(card);
    return found != _refused.end() && found->second > _frame;
}

std::optional<int> LevelPlayer::SlotToClaim(bool needRoom) const {
    const bool closing = IsRoundClosing();
    const eHandType aim = AimedHand();
    std::optional<int> best;
    eHandType bestType = eHandType::NO_HAND;
    for (const int index : OpenSlots()) {
        const HandHolder& slot = *Screen().GetHandHolder(index);
        const eHandType type = slot._pHandType();
        if (!slot._pClaimHandEnabled() || type < eHandType::PAIR) continue;
        const int count = slot._pCardCount();
        const bool worthIt = aim != eHandType::NO_HAND
                                 ? type >= aim
                                 : type >= eHandType::STRAIGHT ||
                                       (type >= eHandType::THREE_OF_A_KIND && count >= HandHolder::MAX_CARDS - 1);
        const bool worth = worthIt || count >= HandHolder::MAX_CARDS || needRoom || closing;
        if (worth && type > bestType) {
            best = index;
            bestType = type;
        }
    }
    return best;
}

int LevelPlayer::Potential(const std::vector<CardFace>& cards, bool aimsHigh) const {
    // A face takes 8 bits (value and suit, each moved up past INVALID); seven faces, their count and the aim
    // fit one key. Longer lists are not remembered.
    constexpr size_t MAX_REMEMBERED = 7;
    constexpr int FACE_BITS = 8;
    constexpr int SUIT_BITS = 3;
    if (cards.size() > MAX_REMEMBERED) return HandPotential(cards, aimsHigh);
    uint64_t key = (cards.size() << 1U) | (aimsHigh ? 1U : 0U);
    for (const CardFace& face : cards) {
        const uint64_t value = static_cast<uint64_t>(static_cast<int64_t>(face.value)) + 1;
        const uint64_t suit = static_cast<uint64_t>(static_cast<int64_t>(face.suit)) + 1;
        if (value >= (1U << (FACE_BITS - SUIT_BITS)) || suit >= (1U << SUIT_BITS))
            return HandPotential(cards, aimsHigh);
        key = (key << FACE_BITS) | (value << SUIT_BITS) | suit;
    }
    const auto [entry, added] = _potentials.try_emplace(key, 0);
    if (added) entry->second = HandPotential(cards, aimsHigh);
    return entry->second;
}

std::optional<LevelPlayer::Drop> LevelPlayer::BestDrop(const DisplayCard* onlyCard) const {
    const bool aimsHigh = AimedHand() != eHandType::NO_HAND;
    // The slots with room, each with its cards and what they are worth before a drop.
    struct Target {
        int index;
        std::vector<CardFace> cards;
        int potential;
    };
    std::vector<Target> targets;
    for (const int index : OpenSlots()) {
        const HandHolder& slot = *Screen().GetHandHolder(index);
        if (slot._pCardCount() >= HandHolder::MAX_CARDS) continue;
        std::vector<CardFace> cards = FacesIn(slot);
        const int potential = Potential(cards, aimsHigh);
        cards.emplace_back();
        targets.push_back({index, std::move(cards), potential});
    }
    std::optional<Drop> best;
    const auto& belt = Screen()._pConveyorCards();
    // Oldest first, so that of equal gains the card nearest the saw is taken.
    for (auto it = belt.rbegin(); it != belt.rend() && !targets.empty(); ++it) {
        const DisplayCard* card = it->Get();
        if (card == nullptr || !card->_pDraggable() || IsRefused(card)) continue;
        if (onlyCard != nullptr && card != onlyCard) continue;
        const std::optional<CardFace> face = FaceOf(*card);
        if (!face) continue;
        for (Target& target : targets) {
            target.cards.back() = *face;
            const int gain = Potential(target.cards, aimsHigh) - target.potential;
            if (!best || gain > best->gain) best = Drop{card, target.index, gain};
        }
    }
    return best;
}

bool LevelPlayer::AllOpenSlotsFull() const {
    const std::vector<int> open = OpenSlots();
    return std::all_of(open.begin(), open.end(),
                       [](int index) { return Screen().GetHandHolder(index)->_pCardCount() >= HandHolder::MAX_CARDS; });
}

std::optional<int> LevelPlayer::DeadSlot() const {
    for (const int index : OpenSlots()) {
        const HandHolder& slot = *Screen().GetHandHolder(index);
        if (slot._pCardCount() >= HandHolder::MAX_CARDS && slot._pHandType() < eHandType::PAIR) return index;
    }
    return std::nullopt;
}

bool LevelPlayer::TryClaim(bool needRoom) {
    const std::optional<int> slot = SlotToClaim(needRoom);
    if (!slot) return false;
    Tap(Screen().GetHandHolderScreenPoint(*slot, engine::Vector3::ZERO));
    ++_claims;
    return true;
}

bool LevelPlayer::TryDrop(const std::optional<Drop>& drop) {
    if (!drop) return false;
    const auto& belt = Screen()._pConveyorCards();
    const auto found = std::find_if(belt.begin(), belt.end(), [&drop](const auto& c) { return c.Get() == drop->card; });
    if (found == belt.end()) return false;
    HandHolder& slot = *Screen().GetHandHolder(drop->slot);
    const int before = slot._pCardCount();
    Drag(Screen().GetConveyorCardScreenPoint(static_cast<int>(found - belt.begin())),
         Screen().GetHandHolderScreenPoint(drop->slot, engine::Vector3::ZERO));
    if (slot._pCardCount() == before) {
        _refused[drop->card] = _frame + FramesFor(REFUSED_SECONDS, _options.frame);
        return false;
    }
    ++_drops;
    return true;
}

bool LevelPlayer::TryBoost(eBoost boost) {
    const int index = static_cast<int>(boost);
    const int stock = PlayerCollections::GetBoost(index);
    if (!_options.useBoosts || stock <= 0 || Screen().GetBoostActive(index)) return false;
    Tap(Screen().GetBoostScreenPoint(index));
    StepFrames(FramesFor(BOOST_SECONDS, _options.frame));
    if (PlayerCollections::GetBoost(index) >= stock) return false;
    ++_boostsUsed;
    return true;
}

bool LevelPlayer::TryRocket() {
    const std::optional<int> dead = DeadSlot();
    if (!dead || !TryBoost(eBoost::ROCKET)) return false;
    Tap(Screen().GetHandHolderScreenPoint(*dead, engine::Vector3::ZERO));
    StepFrames(FramesFor(BOOST_SECONDS, _options.frame));
    return true;
}

void LevelPlayer::StartBoosts() {
    _started = true;
    TryBoost(eBoost::FRENZY);
}

void LevelPlayer::PlayTurn() {
    if (ScreenGame::_pInstance() == nullptr) {
        Step();
        return;
    }
    if (!_started) StartBoosts();
    if (TryClaim(IsStarving())) return;
    if (IsUnderPressure()) {
        const DisplayCard* oldest = Screen()._pConveyorCards().back().Get();
        if (TryDrop(BestDrop(oldest))) return;
        if (TryClaim(true)) return;
        if (TryRocket() || TryBoost(eBoost::FREEZE)) return;
    }
    const std::optional<Drop> drop = BestDrop(nullptr);
    if (drop && drop->gain >= MIN_DROP_GAIN && TryDrop(drop)) return;
    if (DeadSlot() && AllOpenSlotsFull() && TryBoost(eBoost::NUKE)) return;
    Step();
}

}  // namespace level_check
