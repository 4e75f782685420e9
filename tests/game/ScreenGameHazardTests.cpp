#include "round/cards/ControllerDeck.h"
#include "round/cards/Deck.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/hazards/Bubble.h"
#include "round/hazards/Fairy.h"
#include "round/hazards/UFO.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Rounds of the shipped levels with a hazard, played on the real play screen by pointer events with a fixed
// random seed: the player drags the oldest belt card into the emptiest shown slot and claims full hands. The
// hazard must touch the cards it is meant to touch; then the round ends, won or lost.

namespace {

using namespace screen_game_testing;

using CardSet = std::multiset<const Card*>;

// The screen's hazard state, as the screen keeps it.
class HazardState : public ScreenGame {
public:
    static bool VolcanoErupting() { return _pInstance()->*(&HazardState::_volcanoErupt); }
    static bool FireLoopHeld() { return static_cast<bool>(_pInstance()->*(&HazardState::_sfxFire)); }
    static UFO* Ufo() {
        engine::GameObject* object = (_pInstance()->*(&HazardState::_ufoObject)).Get();
        return object != nullptr ? object->GetComponent<UFO>() : nullptr;
    }
    static Fairy* FairyActor() {
        engine::GameObject* object = (_pInstance()->*(&HazardState::_fairyObject)).Get();
        return object != nullptr ? object->GetComponent<Fairy>() : nullptr;
    }
    static engine::Transform* Bubbles() { return (_pInstance()->*(&HazardState::_bubbleContainer)).Get(); }
    static engine::GameObject* Volcano() { return (_pInstance()->*(&HazardState::_volcanoObject)).Get(); }
    static float VolcanoPosition() { return _pInstance()->*(&HazardState::_volcanoPosition); }
    static void RemoveBubbleContainer() { (_pInstance()->*(&HazardState::_bubbleContainer)) = nullptr; }
    static void RemoveAvalancheAnimation() { (_pInstance()->*(&HazardState::_animAvalanche)) = nullptr; }
};

// The effects layer of this test: a fireball lands on its card in the next frame, as the effect's flight ends
// (unless the card left play in between), and the bubble particles are counted. It takes the shipped layer's
// place as the layer the round reaches.
class LandingEffects final : public ScreenLayerEffects {
    ENGINE_TYPE_INLINE(LandingEffects, ScreenLayerEffects, "LandingEffects")
public:
    std::vector<engine::Ref<DisplayCard>> inFlight;
    int fireballs = 0;
    int fireballsAtTheLastDrop = 0;
    int bubbleParticles = 0;

protected:
    void SpawnFireBallEffect(engine::Vector2 /*srcPosition*/, float /*scale*/, DisplayCard* displayCard) override {
        if (displayCard == nullptr) return;
        ++fireballs;
        const auto last = ScreenGame::_pLastDroppedCard();
        if (last && last->displayCard.Get() == displayCard) ++fireballsAtTheLastDrop;
        inFlight.emplace_back(displayCard);
    }
    void StopFireBallsAt(DisplayCard* displayCard) override {
        std::erase_if(inFlight,
                      [displayCard](const engine::Ref<DisplayCard>& card) { return card.Get() == displayCard; });
    }
    void SpawnBubble(engine::Vector2 /*position*/, engine::Vector2 /*velocity*/, float /*gravity*/, float /*time*/,
                     float /*scale*/) override {
        ++bubbleParticles;
    }
    void OnFrame() override {
        ScreenLayerEffects::OnFrame();
        const std::vector<engine::Ref<DisplayCard>> landing = std::move(inFlight);
        inFlight.clear();
        for (const engine::Ref<DisplayCard>& card : landing) {
            if (!card) continue;
            card->_hasFire = true;
            card->_fireLife = ControllerRound::_pFireLife();
            card->_fireSpread = ControllerRound::_pFireSpread();
            card->FireballHit();
        }
    }
};

enum class eHazard { UFO, VINES, BUBBLES, FIRE, SHUFFLE, AVALANCHE };

struct HazardCase {
    const char* name;
    eHazard hazard;
    int level;
    bool featurePopup;
    bool won;
};

// What the hazards did to the cards, gathered frame by frame.
struct Seen {
    // UFO.
    std::set<const DisplayCard*> ufoTargets;
    bool ufoAway = false;
    bool ufoFired = false;
    // Vines, bubbles and fire: the slot cards that carried them.
    std::set<const Card*> vineCards;
    std::set<const Card*> bubbleCards;
    std::set<const Card*> rodeABubble;
    std::set<const Card*> caughtByASlot;
    int bubblesReleased = 0;
    bool bubblesClearedAfterARelease = false;
    bool volcanoShown = false;
    std::set<const Card*> burning;
    std::set<const Card*> burntOut;
    bool fireLoopWhileBurning = false;
    bool fireLoopStoppedAfterBurnOut = false;
    // The last drop's card gained a hazard in its own move.
    int hazardsOnTheLastDrop = 0;
    // Swirl and shuffle.
    int swirls = 0;
    int shufflesKeepingTheCards = 0;
    bool fairyAway = false;
    bool fairyHomeAfterTheSwirl = false;
    bool slotOverFull = false;
    // Avalanche.
    bool avalancheStage1 = false;
    int avalancheFalls = 0;
    int fallsMovingEverySlotDown = 0;
    bool beltMovesAfterAFall = false;
};

class ScreenGameHazardTests : public ScreenGameTests, public ::testing::WithParamInterface<HazardCase> {
public:
    ~ScreenGameHazardTests() override = default;

    void StartRound(const HazardCase& hazardCase) {
        BootToMainMenu();
        if (HasFatalFailure()) return;
        PlayerCollections::Source source;
        source.mapLevel = [level = hazardCase.level] { return level; };
        // A nuke in stock keeps slots of dead hands from failing the round while the hazard plays.
        source.getBoost = [](int) { return 1; };
        PlayerCollections::InstallSource(std::move(source));
        _effects = engine::GameObject::Create("LandingEffects", true).AddComponent<LandingEffects>();
        _effects->RegisterScreen();
        engine::Random::InitState(HAZARD_SEED);
        if (hazardCase.featurePopup) {
            StartFromMainMenuClosingTheFeaturePopup();
        } else {
            StartFromMainMenu();
        }
        ASSERT_EQ(ControllerRound::_pLevel(), hazardCase.level);
    }

    static std::vector<HandHolder*> ShownSlots() {
        std::vector<HandHolder*> slots;
        for (int index = 0; index < Screen()->GetNumHandHolders(); ++index) {
            HandHolder* slot = Screen()->GetHandHolder(index);
            if (slot != nullptr && slot->GetGameObject().IsActiveInHierarchy()) slots.push_back(slot);
        }
        return slots;
    }
    static CardSet CardsIn(const HandHolder& slot) {
        CardSet cards;
        if (slot._pHandCards() == nullptr) return cards;
        for (const auto& entry : *slot._pHandCards()) cards.insert(entry->card.get());
        return cards;
    }
    static CardSet CardsInSlots() {
        CardSet cards;
        for (const HandHolder* slot : ShownSlots()) cards.merge(CardsIn(*slot));
        return cards;
    }
    static bool SequenceRuns() { return ScreenGame::_pSwirlActive() || ScreenGame::_pAvalancheStage() == 1; }

    // One frame, watched.
    void Frame() {
        _game.Step(FRAME);
        Watch();
    }

    // One move of the player, or a claim, or a frame of waiting.
    void Play() {
        const auto& belt = Screen()->_pConveyorCards();
        std::vector<HandHolder*> slots = ShownSlots();
        for (HandHolder* slot : slots) {
            if (slot->_pCardCount() >= 4 && slot->_pHandType() >= eHandType::PAIR && !SequenceRuns()) {
                Tap(SlotPoint(slot->_pIndex()));
                Watch();
                return;
            }
        }
        std::erase_if(slots, [](const HandHolder* slot) { return slot->_pCardCount() >= HandHolder::MAX_CARDS; });
        if (belt.size() < 2 || slots.empty() || SequenceRuns() || ++_wait < DRAG_EVERY) {
            Frame();
            return;
        }
        _wait = 0;
        const HandHolder* target = *std::min_element(slots.begin(), slots.end(), [](const auto* a, const auto* b) {
            return a->_pCardCount() < b->_pCardCount();
        });
        DisplayCard* card = belt.back().Get();
        _game.GetInput().SetTouch(0, CardPoint(card));
        Frame();
        _game.GetInput().SetTouch(0, SlotPoint(target->_pIndex()));
        Frame();
        _game.GetInput().ReleaseTouch(0);
        Frame();
        // A card dropped last gains no hazard in its own move.
        if (card->_inHand && (card->_hasVine || card->_hasBubble || card->_ufoTarget)) ++_seen.hazardsOnTheLastDrop;
    }

    void Watch() {
        WatchUfoAndFairy();
        WatchSlotCards();
        WatchBubbles();
        WatchSwirl();
        WatchAvalanche();
        _wasBurning = _burningNow;
    }

    void WatchUfoAndFairy() {
        if (const UFO* ufo = HazardState::Ufo(); ufo != nullptr && ufo->GetGameObject().IsActiveInHierarchy()) {
            if (const DisplayCard* target = ufo->_pCard(); target != nullptr && target->_ufoTarget) {
                _seen.ufoTargets.insert(target);
            }
            _seen.ufoAway = _seen.ufoAway || ufo->_pLastUfoPositionIndex() != 0;
            _seen.ufoFired = _seen.ufoFired || ufo->IsFiring();
        }
        if (const Fairy* fairy = HazardState::FairyActor();
            fairy != nullptr && fairy->GetGameObject().IsActiveInHierarchy()) {
            _seen.fairyAway = _seen.fairyAway || fairy->_pLastPositionIndex() != 0;
        }
    }

    void WatchSlotCards() {
        _burningNow.clear();
        for (const HandHolder* slot : ShownSlots()) {
            if (slot->_pCardCount() > HandHolder::MAX_CARDS) _seen.slotOverFull = true;
            if (slot->_pHandCards() == nullptr) continue;
            for (const auto& entry : *slot->_pHandCards()) {
                DisplayCard* card = entry->displayCard.Get();
                if (card == nullptr) continue;
                if (card->_hasVine) _seen.vineCards.insert(entry->card.get());
                if (card->_hasBubble) _seen.bubbleCards.insert(entry->card.get());
                if (card->_hasFire) _burningNow[entry->card.get()] = card;
                if (_seen.rodeABubble.contains(entry->card.get())) _seen.caughtByASlot.insert(entry->card.get());
            }
        }
        for (const auto& [card, displayCard] : _burningNow) _seen.burning.insert(card);
        if (!_burningNow.empty() && HazardState::FireLoopHeld()) _seen.fireLoopWhileBurning = true;
        for (const auto& [card, displayCard] : _wasBurning) {
            if (!_burningNow.contains(card) && displayCard && displayCard->_pIsDestroyed()) _seen.burntOut.insert(card);
        }
        if (!_seen.burntOut.empty() && _burningNow.empty() && !HazardState::FireLoopHeld()) {
            _seen.fireLoopStoppedAfterBurnOut = true;
        }
        if (const engine::GameObject* volcano = HazardState::Volcano(); volcano != nullptr && volcano->IsActiveSelf()) {
            _seen.volcanoShown = true;
        }
    }

    void WatchBubbles() {
        const engine::Transform* container = HazardState::Bubbles();
        if (container == nullptr) return;
        const std::vector<engine::GameObject*> bubbles = container->GetGameObject().GetChildren();
        // A bubble is new when it was not there in the frame before (a new one may take a gone one's place).
        const std::set<const engine::GameObject*> before = std::move(_bubbleObjects);
        _bubbleObjects = {bubbles.begin(), bubbles.end()};
        for (const engine::GameObject* bubble : bubbles) {
            if (before.contains(bubble)) continue;
            ++_seen.bubblesReleased;
            if (const DisplayCard* card = bubble->GetComponentInChildren<DisplayCard>(true); card && card->_card) {
                _seen.rodeABubble.insert(card->_card.get());
            }
        }
        if (_seen.bubblesReleased > 0 && bubbles.empty()) _seen.bubblesClearedAfterARelease = true;
    }

    void WatchSwirl() {
        const bool swirl = ScreenGame::_pSwirlActive();
        if (swirl && !_swirlWas) {
            ++_seen.swirls;
            _beforeSwirl = CardsInSlots();
            _zapsBeforeSwirl = ControllerRound::_pUfoZaps();
        }
        if (!swirl && _swirlWas) {
            const CardSet after = CardsInSlots();
            const auto zapped = static_cast<size_t>(ControllerRound::_pUfoZaps() - _zapsBeforeSwirl);
            if (std::includes(_beforeSwirl.begin(), _beforeSwirl.end(), after.begin(), after.end()) &&
                _beforeSwirl.size() - after.size() == zapped) {
                ++_seen.shufflesKeepingTheCards;
            }
            const Fairy* fairy = HazardState::FairyActor();
            _seen.fairyHomeAfterTheSwirl = fairy != nullptr && fairy->_pLastPositionIndex() == 0;
        }
        _swirlWas = swirl;
    }

    void WatchAvalanche() {
        const bool active = ScreenGame::_pAvalancheActive();
        const int stage = ScreenGame::_pAvalancheStage();
        if (active && stage == 0) _seen.avalancheStage1 = true;
        if (active && stage == 1 && _avalancheStageWas != 1) {
            ++_seen.avalancheFalls;
            _beforeFall.clear();
            for (int index = 0; index < Screen()->GetNumHandHolders(); ++index) {
                _beforeFall.push_back(CardsIn(*Screen()->GetHandHolder(index)));
            }
        }
        if (!active && _avalancheWas && _beforeFall.size() == 3) {
            const bool movedDown =
                CardsIn(Slot(0)).empty() && CardsIn(Slot(1)) == _beforeFall[0] && CardsIn(Slot(2)) == _beforeFall[1];
            if (movedDown) ++_seen.fallsMovingEverySlotDown;
            _beltAtFallEnd = BeltState::XPos();
            _fallEnded = true;
        }
        if (_fallEnded && !active && BeltState::XPos() != _beltAtFallEnd) _seen.beltMovesAfterAFall = true;
        _avalancheWas = active;
        _avalancheStageWas = active ? stage : -1;
    }

    // Plays until the hazard has shown itself, within a bound of frames.
    void PlayUntil(const std::function<bool(const Seen&)>& shown) {
        for (int step = 0;
             step < MAX_STEPS && !shown(_seen) && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++step) {
            Play();
        }
    }

    // The round ends: won (the objectives are met at once) or lost (nothing more is dragged and the saw takes
    // the belt's oldest card).
    void EndRound(bool won) {
        if (won) ControllerRound::_pDebugCompleteObjectives(true);
        StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND; }, 300);
        const eGameFlowState pre = won ? eGameFlowState::PRE_LEVEL_COMPLETE : eGameFlowState::PRE_GAME_OVER;
        const eGameFlowState end = won ? eGameFlowState::LEVEL_COMPLETE : eGameFlowState::GAME_OVER;
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), pre);
        StepUntil([pre] { return ControllerGameFlow::_pGameFlowState() != pre; }, 30);
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), end);
    }

    static constexpr int HAZARD_SEED = 32;
    static constexpr int MAX_STEPS = 30000;
    static constexpr int DRAG_EVERY = 40;

    engine::LogCapture _log;
    LandingEffects* _effects = nullptr;
    Seen _seen;
    int _wait = 0;
    std::map<const Card*, engine::Ref<DisplayCard>> _burningNow;
    std::map<const Card*, engine::Ref<DisplayCard>> _wasBurning;
    std::set<const engine::GameObject*> _bubbleObjects;
    bool _swirlWas = false;
    CardSet _beforeSwirl;
    uint64_t _zapsBeforeSwirl = 0;
    bool _avalancheWas = false;
    int _avalancheStageWas = -1;
    std::vector<CardSet> _beforeFall;
    bool _fallEnded = false;
    float _beltAtFallEnd = 0;
};

TEST_P(ScreenGameHazardTests, TheHazardTouchesItsCardsAndTheRoundPlaysToItsEnd) {
    const HazardCase& hazardCase = GetParam();
    StartRound(hazardCase);
    ASSERT_FALSE(HasFatalFailure());
    switch (hazardCase.hazard) {
        case eHazard::UFO:
            PlayUntil([](const Seen& seen) { return ControllerRound::_pUfoZaps() >= 2 && seen.ufoFired; });
            EXPECT_GE(ControllerRound::_pUfoZaps(), 2u) << "the UFO beamed cards away";
            EXPECT_FALSE(_seen.ufoTargets.empty()) << "and flew over its target before the zap";
            EXPECT_TRUE(_seen.ufoAway) << "it moved away from home";
            EXPECT_TRUE(_seen.ufoFired);
            break;
        case eHazard::VINES:
            PlayUntil([](const Seen& seen) { return seen.vineCards.size() >= 2; });
            EXPECT_GE(_seen.vineCards.size(), 2u) << "vines grew over slot cards";
            break;
        case eHazard::BUBBLES:
            PlayUntil([](const Seen& seen) {
                return seen.bubblesReleased >= 2 && seen.bubblesClearedAfterARelease &&
                       ControllerRound::_pFloatCards() + seen.caughtByASlot.size() >= 2;
            });
            EXPECT_GE(_seen.bubbleCards.size(), 2u) << "slot cards were caught in bubbles";
            EXPECT_GE(_seen.bubblesReleased, 2) << "and released into rising bubbles";
            EXPECT_GE(ControllerRound::_pFloatCards() + _seen.caughtByASlot.size(), 2u)
                << "each card floated away or a slot caught it";
            EXPECT_TRUE(_seen.bubblesClearedAfterARelease) << "the bubbles popped and went";
            EXPECT_GT(_effects->bubbleParticles, 0);
            break;
        case eHazard::FIRE:
            PlayUntil([](const Seen& seen) {
                return !seen.burntOut.empty() && seen.fireLoopStoppedAfterBurnOut && seen.burning.size() >= 2;
            });
            EXPECT_TRUE(_seen.volcanoShown) << "the volcano erupted before the fireball";
            EXPECT_GT(_effects->fireballs, 0);
            EXPECT_EQ(_effects->fireballsAtTheLastDrop, 0) << "no fireball at the card of the last drop";
            EXPECT_GE(_seen.burning.size(), 2u) << "a slot card caught fire and the fire spread";
            EXPECT_GE(_effects->fireballs, 2);
            EXPECT_TRUE(_seen.fireLoopWhileBurning) << "the fire loop plays while a card burns";
            EXPECT_FALSE(_seen.burntOut.empty()) << "and the card burnt out";
            EXPECT_TRUE(_seen.fireLoopStoppedAfterBurnOut);
            break;
        case eHazard::SHUFFLE:
            PlayUntil([](const Seen& seen) { return seen.swirls >= 1 && seen.shufflesKeepingTheCards >= 1; });
            EXPECT_GE(_seen.swirls, 1) << "the fairy cast its swirl";
            EXPECT_GE(_seen.shufflesKeepingTheCards, 1) << "the shuffle kept every slot card";
            EXPECT_TRUE(_seen.fairyAway) << "the fairy flew out before the cast";
            EXPECT_TRUE(_seen.fairyHomeAfterTheSwirl);
            break;
        case eHazard::AVALANCHE:
            PlayUntil([](const Seen& seen) { return seen.avalancheFalls >= 1 && seen.beltMovesAfterAFall; });
            EXPECT_TRUE(_seen.avalancheStage1) << "the warning stage ran";
            EXPECT_GE(_seen.avalancheFalls, 1);
            EXPECT_EQ(_seen.fallsMovingEverySlotDown, _seen.avalancheFalls) << "each fall moved every slot down";
            EXPECT_TRUE(_seen.beltMovesAfterAFall) << "the belt runs again after the fall's events";
            break;
    }
    EXPECT_EQ(_seen.hazardsOnTheLastDrop, 0);
    EXPECT_FALSE(_seen.slotOverFull);
    // The sequences ended through the clip data's events, and every released card had its bubble.
    EXPECT_EQ(_log.CountContaining("without its animation events"), 0u);
    EXPECT_EQ(_log.CountContaining("No bubble can carry"), 0u);
    EXPECT_EQ(_log.CountContaining("has no receiver"), 0u);
    EndRound(hazardCase.won);
}

// Each shipped hazard on a level of its own where there is one; levels 43 and 48 add a UFO, level 75 vines, a
// UFO and an avalanche to the fairy.
const HazardCase HAZARD_CASES[] = {
    {"UfoWon", eHazard::UFO, 27, true, true},
    {"UfoLost", eHazard::UFO, 27, true, false},
    {"VinesWon", eHazard::VINES, 43, false, true},
    {"VinesLost", eHazard::VINES, 43, false, false},
    {"BubblesWon", eHazard::BUBBLES, 48, false, true},
    {"BubblesLost", eHazard::BUBBLES, 48, false, false},
    {"FireWon", eHazard::FIRE, 50, false, true},
    {"FireLost", eHazard::FIRE, 50, false, false},
    {"ShuffleWon", eHazard::SHUFFLE, 75, false, true},
    {"ShuffleLost", eHazard::SHUFFLE, 75, false, false},
    {"AvalancheWon", eHazard::AVALANCHE, 40, true, true},
    {"AvalancheLost", eHazard::AVALANCHE, 40, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ScreenGameHazardTests, ::testing::ValuesIn(HAZARD_CASES),
                         [](const ::testing::TestParamInfo<HazardCase>& param) {
                             return std::string(param.param.name);
                         });

// Single hazard steps on the real play screen of a level without hazards of its own (level 11, three slots) or
// of the hazard's level, set up by moving belt cards into slots as a rack would.
class ScreenGameHazardStepTests : public ScreenGameTests {
public:
    void Start(int level) {
        BootToMainMenu(level);
        ASSERT_FALSE(HasFatalFailure());
        engine::Random::InitState(7);
        if (level == 27) {
            StartFromMainMenuClosingTheFeaturePopup();
        } else {
            StartFromMainMenu();
        }
        ASSERT_FALSE(HasFatalFailure());
        WaitForBeltCards(6);
    }
    // The belt's newest card moved into the slot, as a rack card is placed.
    static DisplayCard& PlaceInSlot(int slot) {
        DisplayCard* card = BeltCard(0);
        Screen()->RemoveConveyorCard(card);
        Slot(slot).AddCard(card);
        return *card;
    }
    static int CardObjectsIn(const HandHolder& slot) {
        int count = 0;
        for (const engine::GameObject* child : slot._pTransCards()->GetGameObject().GetChildren()) {
            if (child->GetComponent<DisplayCard>() != nullptr && child->IsActiveSelf()) ++count;
        }
        return count;
    }
    // The slots from the lowest catch line up.
    static std::vector<int> SlotsBottomUp() {
        std::vector<int> slots = {0, 1, 2};
        std::sort(slots.begin(), slots.end(), [](int a, int b) {
            return Screen()->GetHandHolderBubbleYPos(a) < Screen()->GetHandHolderBubbleYPos(b);
        });
        return slots;
    }
    // A move: the belt's oldest card dragged into the slot.
    void MoveInto(int slot) { Drag(CardPoint(Screen()->_pConveyorCards().back().Get()), SlotPoint(slot)); }
    void WaitForTheBubblesToGo() {
        StepUntil([] { return HazardState::Bubbles()->GetGameObject().GetChildren().empty(); }, 10);
    }

    engine::LogCapture _log;
};

// A bubble released from the lowest slot crosses the full slot above it and is caught by the top slot, which
// has room; the card is in that slot, out of its bubble, and the bubble popped.
TEST_F(ScreenGameHazardStepTests, ABubbleCrossingAFullSlotIsCaughtByTheNextSlotWithRoom) {
    Start(11);
    const std::vector<int> slots = SlotsBottomUp();
    ASSERT_LT(Screen()->GetHandHolderBubbleYPos(slots[0]), Screen()->GetHandHolderBubbleYPos(slots[1]));
    for (int i = 0; i < HandHolder::MAX_CARDS; ++i) PlaceInSlot(slots[1]);
    DisplayCard& rider = PlaceInSlot(slots[0]);
    rider._hasBubble = true;
    rider._bubbleCounter = 1;
    const std::shared_ptr<Card> card = rider._card;
    WaitForBeltCards(2);
    MoveInto(slots[2]);
    ASSERT_EQ(Slot(slots[0])._pCardCount(), 0) << "the bubble took the card out of its slot";
    ASSERT_EQ(HazardState::Bubbles()->GetGameObject().GetChildren().size(), 1u);
    WaitForTheBubblesToGo();
    EXPECT_EQ(Slot(slots[1])._pCardCount(), HandHolder::MAX_CARDS) << "the full slot let it pass";
    ASSERT_EQ(Slot(slots[2])._pCardCount(), 2);
    EXPECT_EQ((*Slot(slots[2])._pHandCards())[1]->card, card) << "the top slot caught it";
    EXPECT_FALSE(rider._hasBubble);
    EXPECT_EQ(CardObjectsIn(Slot(slots[2])), 2);
    EXPECT_EQ(ControllerRound::_pFloatCards(), 0u);
}

// A bubble from the top slot crosses no line: its card floats away off the top, counted as a floating card
// and, at 1 as at 14, as a floating ace; the card object goes back to the pool and the card to the used pile.
TEST_F(ScreenGameHazardStepTests, AnAceFloatingAwayCountsAFloatCardAndAFloatAce) {
    Start(11);
    const std::vector<int> slots = SlotsBottomUp();
    for (const GameDefines::eValue value : {GameDefines::eValue::ACE_LOW, GameDefines::eValue::ACE}) {
        DisplayCard& rider = PlaceInSlot(slots[2]);
        rider._card->_pValue(value);
        rider._hasBubble = true;
        rider._bubbleCounter = 1;
        const uint64_t floats = ControllerRound::_pFloatCards();
        const uint64_t aces = ControllerRound::_pFloatAces();
        const int used = ControllerDeck::_pInstance()->_pUsedDeck()->DeckSize();
        WaitForBeltCards(2);
        MoveInto(slots[0]);
        WaitForTheBubblesToGo();
        EXPECT_EQ(ControllerRound::_pFloatCards(), floats + 1);
        EXPECT_EQ(ControllerRound::_pFloatAces(), aces + 1);
        EXPECT_FALSE(rider.GetGameObject().IsActiveSelf()) << "back in the pool";
        EXPECT_EQ(ControllerDeck::_pInstance()->_pUsedDeck()->DeckSize(), used + 1);
        EXPECT_EQ(Slot(slots[2])._pCardCount(), 0);
    }
}

// Without a bubble to carry it (no bubble container) a released card floats away at once: it is counted and
// leaves the slot's container, so the slot holds no card object it does not count and still takes drops.
TEST_F(ScreenGameHazardStepTests, AReleasedCardWithoutABubbleFloatsAwayAndLeavesNoUncountedCard) {
    Start(11);
    HazardState::RemoveBubbleContainer();
    for (int i = 0; i < HandHolder::MAX_CARDS - 1; ++i) PlaceInSlot(0);
    DisplayCard& rider = PlaceInSlot(0);
    rider._hasBubble = true;
    rider._bubbleCounter = 1;
    WaitForBeltCards(2);
    MoveInto(1);
    EXPECT_EQ(_log.CountContaining("No bubble can carry the released card; it floats away"), 1u);
    EXPECT_EQ(ControllerRound::_pFloatCards(), 1u);
    EXPECT_EQ(Slot(0)._pCardCount(), HandHolder::MAX_CARDS - 1);
    EXPECT_EQ(CardObjectsIn(Slot(0)), HandHolder::MAX_CARDS - 1) << "no card object nobody counts";
    EXPECT_FALSE(rider.GetGameObject().IsActiveSelf());
    WaitForBeltCards(2);
    MoveInto(0);
    EXPECT_EQ(Slot(0)._pCardCount(), HandHolder::MAX_CARDS) << "the slot still takes its fifth card";
}

// The swirl drops a card being dragged back onto the belt at once and shuffles the slots' cards when its time
// crosses 2.9, 1.45 seconds after it started.
TEST_F(ScreenGameHazardStepTests, TheSwirlDropsADraggedCardAndShufflesAtTwoPointNine) {
    Start(11);
    for (int i = 0; i < 3; ++i) PlaceInSlot(i);
    WaitForBeltCards(2);
    DisplayCard* dragged = Screen()->_pConveyorCards().back().Get();
    _game.GetInput().SetTouch(0, CardPoint(dragged));
    StepFrames(1);
    _game.GetInput().SetTouch(0, SlotPoint(0));
    StepFrames(1);
    ASSERT_TRUE(dragged->_pDragging());
    Screen()->SwirlStart();
    StepFrames(1);
    EXPECT_FALSE(dragged->_pDragging()) << "the swirl took the card from the finger";
    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
    _game.GetInput().ReleaseTouch(0);
    // A shuffle gives every card a new entry in its slot.
    const HandHolder::HandCard* first = (*Slot(0)._pHandCards())[0].get();
    float shuffledAt = -1;
    float before = ScreenGame::_pSwirlTime();
    while (ScreenGame::_pSwirlActive()) {
        StepFrames(1);
        const bool reshuffled = Slot(0)._pHandCards()->empty() || (*Slot(0)._pHandCards())[0].get() != first;
        if (reshuffled && shuffledAt < 0) shuffledAt = ScreenGame::_pSwirlTime();
        EXPECT_TRUE(shuffledAt >= 0 || ScreenGame::_pSwirlTime() < 2.9f) << "not shuffled by " << before;
        before = ScreenGame::_pSwirlTime();
    }
    EXPECT_GE(shuffledAt, 2.9f);
    EXPECT_LT(shuffledAt, 2.9f + 2 * FRAME + 1e-4f);
    EXPECT_EQ(Slot(0)._pCardCount() + Slot(1)._pCardCount() + Slot(2)._pCardCount(), 3);
    EXPECT_GE(BeltIndexOf(dragged), 0) << "the dragged card is back on the belt";
}

// The volcano's fireball rises for 88 frames at 60 and at 120 frames per second, and less far at 120.
TEST_F(ScreenGameHazardStepTests, TheVolcanosFireballRisesFor88FramesWhateverTheFrameRate) {
    Start(50);
    std::vector<float> heights;
    for (const double frame : {1.0 / 60.0, 1.0 / 120.0}) {
        _game.Step(frame);
        Screen()->VolcanoErupt();
        int frames = 0;
        while (HazardState::VolcanoErupting() && frames < 1000) {
            _game.Step(frame);
            ++frames;
            EXPECT_TRUE(HazardState::Volcano()->IsActiveSelf() || !HazardState::VolcanoErupting());
        }
        EXPECT_EQ(frames, 88) << "at " << 1 / frame << " frames per second";
        heights.push_back(HazardState::VolcanoPosition());
        _game.Step(frame);
        EXPECT_FALSE(HazardState::Volcano()->IsActiveSelf()) << "the volcano hides once the fireball stops";
    }
    EXPECT_NEAR(heights[1] / heights[0], 0.5f, 0.02f);
}

// A UFO whose target leaves play before the zap drops it, goes home and fires nothing.
TEST_F(ScreenGameHazardStepTests, AUfoWhoseTargetLeftPlayGoesHomeAndFiresNothing) {
    Start(27);
    DisplayCard& target = PlaceInSlot(0);
    target._ufoTarget = true;
    Screen()->UFOSetSelectedCard(&target);
    const UFO& ufo = *HazardState::Ufo();
    StepFrames(60);
    ASSERT_EQ(ufo._pCard(), &target);
    EXPECT_FLOAT_EQ(ufo._pDestPosition().y, 1000) << "it flies above the card";
    target.ReturnToPool();
    StepFrames(1);
    EXPECT_EQ(ufo._pCard(), nullptr);
    EXPECT_EQ(ufo._pLastUfoPositionIndex(), 0) << "home";
    EXPECT_EQ(Screen()->UFOGetSelectedCard(), nullptr);
    EXPECT_FALSE(Screen()->UFOIsFiring());
}

// An avalanche whose animation cannot play still falls and ends: the belt is not frozen for good.
TEST_F(ScreenGameHazardStepTests, AnAvalancheWithoutItsAnimationStillFallsAndTheBeltRunsOn) {
    Start(11);
    HazardState::RemoveAvalancheAnimation();
    DisplayCard& top = PlaceInSlot(0);
    Screen()->AvalancheStartStage1();
    Screen()->AvalancheStartStage2();
    StepFrames(1);
    EXPECT_FALSE(ScreenGame::_pAvalancheActive());
    EXPECT_EQ(_log.CountContaining("The avalanche's fall ended without its animation events; it ends now"), 1u);
    ASSERT_EQ(Slot(1)._pCardCount(), 1) << "the cards moved down";
    EXPECT_EQ((*Slot(1)._pHandCards())[0]->displayCard.Get(), &top);
    const float belt = BeltState::XPos();
    StepFrames(5);
    EXPECT_NE(BeltState::XPos(), belt) << "the belt moves again";
}

}  // namespace
