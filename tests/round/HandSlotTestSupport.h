#pragma once

#include "round/cards/Card.h"
#include "round/cards/ControllerDeck.h"
#include "round/cards/ControllerDisplayCardPool.h"
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerUpgrades.h"
#include "round/services/TutorialSignals.h"
#include "round/slots/HandHolder.h"
#include "tests/round/DataTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Stand-ins for the parts around the hand slots, each doing what its own class does to the state the
// slots read, and recording what the slots ask of it.

// A card that keeps the presentation's state rules and records the calls it gets.
class TestDisplayCard final : public DisplayCard {
    ENGINE_TYPE_INLINE(TestDisplayCard, DisplayCard, "TestDisplayCard")
public:
    // Holds the last state asked for, while the numbers below add up over the card's whole life
    // and are not reset by Initialise.
    bool raycast = true;
    int droppedToHand = 0;
    int exploded = 0;
    // A subset of exploded: a call with effects raises both numbers, a call without them just the
    // first.
    int explodedWithEffects = 0;
    int zapped = 0;
    int fireballDestroyed = 0;
    int prePoolReturns = 0;

    // Brings the card to a resting state outside any slot. The features, such as bomb, gem, vine
    // or fire, are not touched here, nor is the card's data.
    void Initialise(const engine::Vector3& position, bool showFront, bool startFront, bool updateYRot) override {
        // Both positions are set together, so the card has no way left to travel.
        _desiredPosition = _dragPosition = {position.x, position.y};
        _dragging = false;
        _draggable = true;
        _iconScaleTime = 1;
        _showFront = showFront;
        _wasJoker = false;
        // Half a turn shows the back. Without updateYRot the card keeps the rotation it had.
        if (updateYRot) _yRot = startFront ? 0.0f : 180.0f;
        _zRot = 0;
        _freezeValue = 0;
        _angularArc = engine::Vector2::ZERO;
        _handHolder = nullptr;
        _moveDelay = 0;
        _inHand = false;
        _shatter = false;
        _isDestroyed = false;
        _scale = _desiredScale = 1;
        _shatterTimer = 0;
        raycast = true;
    }
    void SetDesiredPosition(const engine::Vector3& position, bool setDragPosition) override {
        _desiredPosition = {position.x, position.y};
        // Without this the drag position stays behind, and the gap to the desired position is what
        // a card still has to cover.
        if (setDragPosition) _dragPosition = _desiredPosition;
    }
    void EnableRaycast(bool enable) override { raycast = enable; }
    void DroppedToHand() override { ++droppedToHand; }
    void InitialiseGem(bool hasGem) override { _hasGem = hasGem; }
    void InitialiseBomb(bool hasBomb, int counter) override {
        _hasBomb = hasBomb;
        // Bomb and dynamite share _counter, so switching one off must not overwrite it: after
        // InitialiseBomb(true, 4), a call of InitialiseDynamite(false, 0) leaves the 4 standing.
        if (hasBomb) _counter = counter;
    }
    void InitialiseDynamite(bool hasDynamite, int counter) override {
        _hasDynamite = hasDynamite;
        if (hasDynamite) _counter = counter;
    }
    void InitialiseBonusMoves(bool hasBonusMoves, int bonusMovesValue) override {
        _hasBonusMoves = hasBonusMoves;
        _bonusMovesValue = bonusMovesValue;
    }
    // Takes the card out of play at once, with no animation to wait for. It does not count a
    // blocker, unlike the zap and the fireball, so that booking is left to the caller.
    void ExplodeCard(bool withEffects) override {
        ++exploded;
        if (withEffects) ++explodedWithEffects;
        _isDestroyed = true;
        LeavePlay();
    }
    void UfoZapCard() override {
        ++zapped;
        // Counted before the card leaves play, while its value still says BLOCKER.
        CountBlocker();
        _isDestroyed = true;
        LeavePlay();
    }
    // Books the burn and nothing more: the card stays where it is and is not marked destroyed.
    // Taking it out of play needs a separate ExplodeCard, which is why the fire tests see one call
    // of each.
    void FireballDestroy() override {
        ++fireballDestroyed;
        CountBlocker();
    }
    void PrePoolReturn() override {
        ++prePoolReturns;
        // Bomb, dynamite, vine and counter keep their values, so a test can still read a bomb's
        // counter of 0 after it has gone off.
        _hasBubble = _hasFire = _ufoZap = _ufoTarget = false;
    }

    // True only if a pool exists, the card hangs directly under it and is switched off. Being
    // inactive alone would not prove that it was handed back.
    bool InPool() const {
        const ControllerDisplayCardPool* pool = ControllerDisplayCardPool::_pInstance();
        return pool != nullptr && GetGameObject().GetParent() == &pool->GetGameObject() &&
               !GetGameObject().IsActiveSelf();
    }

private:
    void CountBlocker() {
        // Looks at the value at the time of the call, so a joker that became a blocker has to be
        // counted before it is turned back into a joker.
        if (_card && _card->_pValue() == GameDefines::eValue::BLOCKER) {
            ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
        }
    }
    void LeavePlay() {
        // The temporary states are cleared first, so the object does not enter the pool still
        // burning or in a bubble.
        PrePoolReturn();
        ControllerDisplayCardPool::ReturnObjectToPool(GetGameObject());
    }
};

// A round that holds the settings the slots read and records their bookings.
class TestRound final : public ControllerRound {
    ENGINE_TYPE_INLINE(TestRound, ControllerRound, "TestRound")
public:
    struct PlayedHand {
        double handScore;
        int handType;
        int suit;
        // Held by value, so the list keeps its entries when the slot empties its own.
        HandHolder::HandCardList playedHand;
        int pairValue;
    };

    int moves = 0;
    std::vector<int> suits;
    std::vector<PlayedHand> hands;

    // Leaving out the zone sets it back to 0; it does not keep the earlier one.
    void Set(bool isEvent, int zone = 0) {
        _isEvent = isEvent;
        _zone = zone;
    }
    // Has to be called before a blocker is made, since MakeBeltCard reads the life at that moment.
    void SetBlockerLife(int life) { _blockerLife = life; }
    void SetCounters(int bomb, int dynamite) {
        _bombCounter = bomb;
        _dynamiteCounter = dynamite;
    }
    void SetScoreFactors(double multiplier, int conveyorLevel) {
        _scoreMultiplier = multiplier;
        _conveyorLevel = conveyorLevel;
    }
    void SetVineGrowDelay(float delay) { _vineGrowDelay = delay; }
    // Vines on for the round, one on the next move and every move after.
    void GrowVinesEveryMove() {
        _hasVines = true;
        // Length of the interval and moves left in it are both 1, so the next UpdateVines is
        // already due.
        _vineMoves = _vineCurrentMoves = 1;
    }

    // Replaces the round's own work on a move by a count. Vines therefore do not grow by
    // themselves here; a test calls UpdateVines when it wants that.
    void OnCardDroppedToHand() override { ++moves; }
    void CollectSuit(int suit) override { suits.push_back(suit); }
    void HandPlayed(double handScore, int handType, int suit, const HandHolder::HandCardList& playedHand,
                    int pairValue) override {
        hands.push_back({handScore, handType, suit, playedHand, pairValue});
    }

protected:
    // Only the settings: no per-frame work of the round.
    void OnFrame() override {}
    void OnCreate() override {
        // The base version is not called, so the instance has to be set here for code that reaches
        // the round through it.
        _instance = this;
        // Plain starting values that tests may override: blockers made by MakeBeltCard get a life
        // of 5 and scores are multiplied by 1.
        _blockerLife = 5;
        _scoreMultiplier = 1;
        _vineGrowDelay = 3;
    }
};

// A game flow that only holds its state.
class TestGameFlow final : public ControllerGameFlow {
    ENGINE_TYPE_INLINE(TestGameFlow, ControllerGameFlow, "TestGameFlow")
public:
    // Writes the state and nothing else, so no screen changes or other transitions follow.
    void SetGameFlowState(eGameFlowState newState) override { _gameFlowState = newState; }

protected:
    void OnCreate() override { _instance = this; }
};

// A play screen over a list of slots: its part of a move ticks every slot, like the real screen's, and it
// records every other request of the slots.
class TestScreenGame final : public ScreenGame {
    ENGINE_TYPE_INLINE(TestScreenGame, ScreenGame, "TestScreenGame")
public:
    // Filled by the fixture's MakeSlot. A slot made with MakeHandSlot alone is not listed and gets
    // no ticks from this screen.
    std::vector<HandHolder*> slots;
    std::vector<DisplayCard*> removedFromBelt;
    std::vector<std::shared_ptr<Card>> movesDropped;
    std::vector<DisplayCard*> bubblesReleased;
    std::vector<std::pair<DisplayCard*, int>> bubbleEffects;
    std::vector<int> rocketsFired;
    std::vector<int> boostsUsed;
    int swirls = 0;
    int deadSpaceTaps = 0;
    int coinPulses = 0;
    int gemPulses = 0;
    int timerPulses = 0;
    // May stay null; released cards then keep their parent.
    engine::GameObject* bubbleContainer = nullptr;
    // The answer to the vine query below, chosen by the test. Listing a single card makes the
    // growth predictable.
    std::vector<DisplayCard*> vineCards;

    void SetBoost(GameDefines::eBoost boost, bool active) { _boostActive[static_cast<size_t>(boost)] = active; }
    void SetSwirl(bool active, float time) {
        _swirlActive = active;
        _swirlTime = time;
    }

    // The made-up points differ from one another, so a wrong target shows in a test. Index 0 gives
    // (100, 900) here and (300, 400) for a slot; the heights keep the two kinds apart.
    static engine::Vector2 NukePoint(int index) { return {100.0f * static_cast<float>(index + 1), 900}; }
    static engine::Vector2 SlotPoint(int index) { return {300.0f * static_cast<float>(index + 1), 400}; }
    static constexpr engine::Vector2 COIN_POINT{10, 1900};
    static constexpr engine::Vector2 GEM_POINT{20, 1900};
    static constexpr engine::Vector2 TIMER_POINT{30, 1900};

    void RemoveConveyorCard(DisplayCard* displayCard) override { removedFromBelt.push_back(displayCard); }
    std::vector<DisplayCard*> GetAllPotentialVineableCards() override { return vineCards; }
    void OnCardDroppedToHand(const std::shared_ptr<Card>& cardDropped) override {
        movesDropped.push_back(cardDropped);
        // The slot that took the card is told as well. It gets the card so that it can leave that
        // one out of its countdown.
        for (HandHolder* slot : slots) slot->OnCardDropped(cardDropped);
    }
    int GetHandHoldersTotalCardCount() const override {
        int total = 0;
        for (const HandHolder* slot : slots) total += slot->CardCount();
        return total;
    }
    engine::Vector2 GetNukeScreenPoint(int index) const override { return NukePoint(index); }
    engine::Vector2 GetHandHolderScreenPoint(int index, const engine::Vector3& offset) const override {
        // The offset's depth is dropped, as screen points are flat.
        return SlotPoint(index) + engine::Vector2{offset.x, offset.y};
    }
    engine::Vector2 GetCoinScreenPoint() const override { return COIN_POINT; }
    engine::Vector2 GetGemScreenPoint() const override { return GEM_POINT; }
    engine::Vector2 GetTimerScreenPoint() const override { return TIMER_POINT; }
    void SwirlStart() override {
        ++swirls;
        for (HandHolder* slot : slots) slot->SwirlStart();
    }
    // Every slot card except the last drop's and those already burning.
    std::vector<DisplayCard*> GetAllPotentialFireCards() override {
        std::vector<DisplayCard*> cards;
        // Compared as a slot entry, not by card code, so another card of the same value and suit
        // can still catch fire.
        const std::shared_ptr<HandHolder::HandCard> last = _pLastDroppedCard();
        for (HandHolder* slot : slots) {
            for (const auto& entry : *slot->_pHandCards()) {
                // The check for an empty display card comes before its fire flag is read, as the
                // order of the tests protects that access.
                if (entry == last || !entry->displayCard || entry->displayCard->_hasFire) continue;
                cards.push_back(entry->displayCard.Get());
            }
        }
        return cards;
    }
    void ReleaseBubble(DisplayCard* displayCard) override {
        bubblesReleased.push_back(displayCard);
        // Moves the object out of the slot's hierarchy, so the card no longer moves or hides with
        // the slot.
        if (bubbleContainer != nullptr) displayCard->GetGameObject().SetParent(bubbleContainer);
    }
    void CreateBubbleEffects(DisplayCard* displayCard, int count) override {
        bubbleEffects.emplace_back(displayCard, count);
    }
    void OnBtnDeadSpace() override { ++deadSpaceTaps; }
    void FireRocket(int index) override { rocketsFired.push_back(index); }
    void BoostUsed(int index) override { boostsUsed.push_back(index); }
    void PulseCoins() override { ++coinPulses; }
    void PulseGems() override { ++gemPulses; }
    void PulseTimer() override { ++timerPulses; }
};

// An effects layer that records every spawn; flights land when a test calls their end functions.
class TestEffectsLayer final : public ScreenLayerEffects {
    ENGINE_TYPE_INLINE(TestEffectsLayer, ScreenLayerEffects, "TestEffectsLayer")
public:
    struct Collectable {
        GameDefines::eCollectableEffect effectType;
        engine::Vector2 srcPosition, dstPosition, velocity, velocityScale;
        float time, lerpStartTime, startScale, endScale;
        uint64_t amount;
        // Kept and never called by this layer. Whatever the slot wants to happen on landing, such
        // as booking the amount, waits until the test runs it.
        EffectCollectable::OnCollectableEnd onEnd;
    };
    struct BonusMoves {
        engine::Vector2 srcPosition, dstPosition, velocity, velocityScale;
        float time, lerpStartTime, startScale, endScale;
        int amount;
        EffectBonusMoves::OnBonusMovesEnd onEnd;
    };
    struct Spawn {
        std::string kind;
        engine::Vector2 position;
        // Stays 0 for kinds that are spawned without a scale; likewise card stays null where no
        // card is passed.
        float scale = 0;
        DisplayCard* card = nullptr;
    };

    std::vector<Collectable> collectables;
    std::vector<BonusMoves> bonusMoves;
    std::vector<Spawn> spawns;

    // Answers copies, so the end functions in the result can be called even if a landing spawns
    // further flights into the recorded list.
    std::vector<Collectable> Coins() const { return Of(GameDefines::eCollectableEffect::COIN); }
    std::vector<Collectable> Gems() const { return Of(GameDefines::eCollectableEffect::GEM); }
    size_t Count(std::string_view kind) const {
        size_t count = 0;
        for (const Spawn& spawn : spawns) count += spawn.kind == kind ? 1 : 0;
        return count;
    }
    // Finds the earliest spawn of the kind, or null. The pointer goes into the vector and may
    // dangle after the next spawn, so read it before making another move.
    const Spawn* Find(std::string_view kind) const {
        for (const Spawn& spawn : spawns) {
            if (spawn.kind == kind) return &spawn;
        }
        return nullptr;
    }

protected:
    void SpawnCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                engine::Vector2 dstPosition, engine::Vector2 velocity, engine::Vector2 velocityScale,
                                float time, float lerpStartTime, float startScale, float endScale, uint64_t amount,
                                EffectCollectable::OnCollectableEnd onEndFunc) override {
        collectables.push_back({effectType, srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime,
                                startScale, endScale, amount, std::move(onEndFunc)});
    }
    void SpawnBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition, engine::Vector2 velocity,
                               engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale,
                               float endScale, int amount, EffectBonusMoves::OnBonusMovesEnd onEndFunc) override {
        bonusMoves.push_back({srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime, startScale,
                              endScale, amount, std::move(onEndFunc)});
    }
    void SpawnFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard) override {
        spawns.push_back({"FireBall", srcPosition, scale, displayCard});
    }
    void SpawnFireBallImpactEffect(engine::Vector2 srcPosition, float scale) override {
        spawns.push_back({"FireBallImpact", srcPosition, scale, nullptr});
    }
    // Value and suit are not recorded; a test can tell them from the card pointer.
    void SpawnEffectCard(engine::Vector2 srcPos, GameDefines::eValue, GameDefines::eSuit,
                         DisplayCard* displayCard) override {
        spawns.push_back({"EffectCard", srcPos, 0, displayCard});
    }
    void SpawnBlocker(engine::Vector2 srcPos, DisplayCard* displayCard) override {
        spawns.push_back({"Blocker", srcPos, 0, displayCard});
    }
    void SpawnOneShot(eOneShot kind, engine::Vector2 srcPos) override {
        // The enum value is the index, so the names must stand in the order of eOneShot, one for
        // each of its values. Tests search for these texts, and renaming one here means renaming
        // it there.
        static constexpr const char* NAMES[] = {"RocketExplosion", "RocketSelect", "DynamiteExplosion", "BlockerDust",
                                                "VineBreak"};
        spawns.push_back({NAMES[static_cast<size_t>(kind)], srcPos, 0, nullptr});
    }

private:
    std::vector<Collectable> Of(GameDefines::eCollectableEffect type) const {
        std::vector<Collectable> found;
        for (const Collectable& flight : collectables) {
            if (flight.effectType == type) found.push_back(flight);
        }
        return found;
    }
};

// The project's assets, on the emulated phone that names its API level.
inline engine::EngineSettings HandSlotSettings() {
    engine::EngineSettings settings = ProjectAssetSettings();
    settings.values["device"]["operatingSystem"] = "Android OS 13 / API-33 (emulated phone)";
    return settings;
}

// A slot with every layout part, initialised for the round.
inline HandHolder& MakeHandSlot(int index) {
    // The parts all hang directly under the root, flatter than in a real template. That is enough
    // because the fields are set by hand and no paths are looked up.
    engine::GameObject& root = engine::GameObject::Create("Slot" + std::to_string(index), true);
    HandHolder& slot = *root.AddComponent<HandHolder>();
    const auto child = [&root](const std::string& name) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name, true);
        // The false keeps the child's local values instead of its place in the world, so it sits
        // relative to the root.
        object.SetParent(&root, false);
        return object;
    };
    slot._root = &root;
    slot._destroyedOverlay = &child("Destroyed");
    slot._transCards = &child("Cards").GetTransform();
    slot._scorePopup = &child("ScorePopup");
    slot._txtScore = child("Score").AddComponent<engine::Text>();
    slot._txtScoreFrenzy = child("FrenzyScore").AddComponent<engine::Text>();
    // The cast gives null if the child's transform is not a RectTransform, so these parts depend
    // on how child creates its objects.
    slot._scorePopupHolder = dynamic_cast<engine::RectTransform*>(&child("ScoreHolder").GetTransform());
    slot._highlightFrame = dynamic_cast<engine::RectTransform*>(&child("Frame").GetTransform());
    slot._highlightPair = &child("Pair");
    slot._highlightThree = &child("Three");
    slot._highlightFour = &child("Four");
    slot._highlightFive = &child("Five");
    slot._highlightRoyal = &child("Royal");
    slot._highlightDead = &child("Dead");
    slot._collectPair = child("BurstPair").AddComponent<engine::ParticleSystem>();
    slot._collectThree = child("BurstThree").AddComponent<engine::ParticleSystem>();
    slot._collectFour = child("BurstFour").AddComponent<engine::ParticleSystem>();
    slot._collectFive = child("BurstFive").AddComponent<engine::ParticleSystem>();
    slot._collectRoyal = child("BurstRoyal").AddComponent<engine::ParticleSystem>();
    slot._frenzyParticles = &child("Frenzy");
    // One text for each index from 0 to 9, as tests and slot pick the text by the number of the
    // hand type.
    for (int type = 0; type < 10; ++type) slot._handNameTexts.emplace_back(&child("Name" + std::to_string(type)));
    slot._imgHolder = child("Picture").AddComponent<engine::Image>();
    slot._imgHolderGlow = child("Glow").AddComponent<engine::Image>();
    slot._shadow = &child("Shadow");
    slot._centre = &child("Centre").GetTransform();
    // Comes last, so that the slot finds its parts in place. _scorePopupAnim and _handNameAnim are
    // not assigned above, so these slots run without them.
    slot.Initialise(index);
    return slot;
}

// A belt card from a code: a value and a suit ("QH", "TD", "AS"), "BD" for a blocker, "JK" for a joker.
inline TestDisplayCard& MakeBeltCard(std::string_view code, engine::GameObject* belt) {
    auto card = std::make_shared<Card>();
    // A joker has no suit and is set directly, without going through the code parser.
    if (code == "JK") {
        card->SetCard(GameDefines::eSuit::INVALID, GameDefines::eValue::JOKER);
    } else {
        const Card::Code parsed = Card::StringToCard(code);
        card->SetCard(parsed.suit, parsed.value);
    }
    card->_pInDeck(true);
    engine::GameObject& object = engine::GameObject::Create(std::string(code), true);
    object.SetParent(belt, false);
    TestDisplayCard& displayCard = *object.AddComponent<TestDisplayCard>();
    // The card is meant to show its front but starts turned to its back, with a _yRot of 180.
    displayCard.Initialise(engine::Vector3::ZERO, true, false, true);
    displayCard._card = card;
    // Lets the card be dropped into any slot.
    displayCard._handHolderMask = static_cast<int>(GameDefines::eHandHolderMask::ALL);
    // Other cards get 0. A joker gets 0 too, since it is not yet a blocker at this point.
    displayCard._blockerLife = card->_pValue() == GameDefines::eValue::BLOCKER ? ControllerRound::_pBlockerLife() : 0;
    return displayCard;
}

// A round in play over the game's own design data: the game flow in GAME_ROUND, the deck, the card pool,
// the round, the play screen with its UI camera, the effects layer and three hand slots with all their
// layout parts. Cards are made from codes ("QH", "BD" for a blocker, "JK" for a joker) on a belt object.
class HandSlotTests : public ::testing::Test {
protected:
    HandSlotTests() : _engine(HandSlotSettings()) {
        // A fixed seed repeats the same random choices in each run. Tests that depend on one
        // certain outcome set their own seed.
        engine::Random::InitState(18);
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
        engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
        flow = engine::GameObject::Create("GameFlow").AddComponent<TestGameFlow>();
        // The slots are tested in the middle of a round, so the state is set before any of them
        // exists.
        flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::GAME_ROUND);
        deck = engine::GameObject::Create("Deck").AddComponent<ControllerDeck>();
        deck->CreateDeck("2C", "", 0, 0);
        pool = engine::GameObject::Create("Pool").AddComponent<ControllerDisplayCardPool>();
        round = engine::GameObject::Create("Round").AddComponent<TestRound>();
        screen = engine::GameObject::Create("Play", true).AddComponent<TestScreenGame>();
        screen->RegisterScreen();
        screen->bubbleContainer = &engine::GameObject::Create("Bubbles", true);
        effects = engine::GameObject::Create("Effects", true).AddComponent<TestEffectsLayer>();
        effects->RegisterScreen();
        belt = &engine::GameObject::Create("Belt", true);
        // MakeSlot enters the slot in screen->slots, so the screen must have been created by now.
        for (int i = 0; i < 3; ++i) slots[static_cast<size_t>(i)] = &MakeSlot(i);
        // This hook and the two below capture the fixture, which is why the destructor has to take
        // them out again.
        FeatureUnlocks::InstallCheck([this](GameDefines::eFeature) { return unlocked; });
        TutorialSignals::InstallPotentialTap([this] { ++potentialTaps; });
        TutorialSignals::InstallPotentialClaimedHand(
            [this](GameDefines::eHandType type) { claimedHands.push_back(type); });
    }

    // The hooks outlive a single test, and left in place they would call into a destroyed fixture.
    // The upgrade source is cleared as well, in case a test installed one. All this runs before
    // the engine member is destroyed.
    ~HandSlotTests() override {
        FeatureUnlocks::InstallCheck({});
        PlayerUpgrades::InstallSource({});
        TutorialSignals::InstallPotentialTap({});
        TutorialSignals::InstallPotentialClaimedHand({});
    }

    // A slot with every layout part, initialised for the round.
    HandHolder& MakeSlot(int index) {
        HandHolder& slot = MakeHandSlot(index);
        screen->slots.push_back(&slot);
        return slot;
    }

    // A belt card from a code: a value and a suit ("QH", "TD", "AS"), "BD" for a blocker, "JK" for a joker.
    TestDisplayCard& MakeCard(std::string_view code) { return MakeBeltCard(code, belt); }

    // The player drags the card over the slot and lets go.
    void Drop(HandHolder& slot, DisplayCard& card) {
        // The slot learns which card is coming from this shared value, not from the event data,
        // which stays empty. It must be set before the two events, and entering comes before
        // dropping as with a real pointer.
        ScreenGame::_pDraggedCard(&card);
        engine::PointerEventData data;
        slot.OnPointerEnter(data);
        slot.OnDrop(data);
    }

    // Drops cards given as codes joined by blanks; answers the cards in drop order.
    std::vector<TestDisplayCard*> DropAll(HandHolder& slot, std::string_view codes) {
        // Each drop is a full move that ticks the listed slots. Counters set on the answered cards
        // afterwards are therefore untouched by the drops made here.
        std::vector<TestDisplayCard*> cards;
        size_t pos = 0;
        while (pos < codes.size()) {
            size_t end = codes.find(' ', pos);
            // The last code has no blank behind it. In "QH QS 5D" the ends are 2, 5 and, from this
            // line, 8.
            if (end == std::string_view::npos) end = codes.size();
            // Skips the empty piece between two blanks in a row.
            if (end > pos) {
                TestDisplayCard& card = MakeCard(codes.substr(pos, end - pos));
                Drop(slot, card);
                cards.push_back(&card);
            }
            pos = end + 1;
        }
        return cards;
    }

    void Tap(HandHolder& slot) {
        engine::PointerEventData data;
        slot.OnPointerClick(data);
    }

    // The slot's cards in their order, as short texts.
    static std::string Codes(const HandHolder& slot) {
        std::string text;
        for (const auto& entry : *slot._pHandCards()) {
            if (!text.empty()) text += ' ';
            // Follows the slot's order, which may differ from the order of dropping, and an empty
            // slot gives an empty text.
            text += entry->card->CardToString();
        }
        return text;
    }

    // False for an unset reference too. It looks at the object's own switch and not at its
    // parents, so a part of a hidden slot can still count as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->IsActiveSelf(); }

    // A vine over the card, without its slot's evaluation.
    static void GrowVineUnevaluated(DisplayCard& card, float life) {
        // Sets the fields directly, so the slot's hand type stays as it was until something else
        // evaluates it. A life of 0 gives a vine that is present but no longer live.
        card._hasVine = true;
        card._vineLife = life;
    }

    // The index must be 0, 1 or 2; it is not checked.
    HandHolder& Slot(int index) { return *slots[static_cast<size_t>(index)]; }

    // The first member, so it is built before and destroyed after the others. The objects behind
    // the raw pointers below belong to it and are not deleted by the fixture.
    engine::Engine _engine;
    TestGameFlow* flow = nullptr;
    ControllerDeck* deck = nullptr;
    ControllerDisplayCardPool* pool = nullptr;
    TestRound* round = nullptr;
    TestScreenGame* screen = nullptr;
    TestEffectsLayer* effects = nullptr;
    engine::GameObject* belt = nullptr;
    std::array<HandHolder*, 3> slots{};
    // Read at each check, so a test can lock the features at any time by setting it to false.
    bool unlocked = true;
    int potentialTaps = 0;
    // Hand types in the order in which the slots reported them as claimable.
    std::vector<GameDefines::eHandType> claimedHands;
};
