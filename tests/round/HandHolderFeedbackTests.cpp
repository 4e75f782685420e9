#include "framework/haptics/HapticManager.h"
#include "framework/sound/SoundFacade.h"
#include "tests/round/HandSlotTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/JavaBridge.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::SoundFacade;
using engine::JavaArgument;
using engine::JavaBridge;
using engine::JavaObject;
using GameDefines::eBoost;
using GameDefines::eHandType;
using Outcome = HandHolder::eJokerFeature;
using Heard = std::vector<std::string>;

namespace {

// What the slots let the player hear and feel, in the order it happens: every voice that the sound
// facade's one-shot pool took, as its group id (with " after <delay>s" for a sound that waits), and every
// vibration, as its haptic kind. It stands in for the phone's Java side, whose vibrator it is.
class FeedbackRecorder final : public JavaBridge::IHost {
public:
    JavaObject GetStatic(std::string_view /*className*/, std::string_view field) override {
        return field == "currentActivity" ? JavaObject("Activity", 1) : JavaObject();
    }
    JavaObject CallStatic(std::string_view /*className*/, std::string_view /*method*/,
                          std::span<const JavaArgument> /*arguments*/) override {
        return JavaObject("VibrationEffect", 3);
    }
    JavaObject Call(const JavaObject& /*target*/, std::string_view method,
                    std::span<const JavaArgument> /*arguments*/) override {
        if (method == "getSystemService") return JavaObject("Vibrator", 2);
        if (method == "vibrate") {
            // The kind is booked before the device vibrates; the sounds begun before it come first.
            TakeVoices();
            const auto kind = BraskEngine::HapticManager::_pLastHaptic();
            _events.emplace_back(kind ? engine::EnumName(*kind) : "?");
        }
        return {};
    }

    // What happened since the last call.
    Heard Take() {
        TakeVoices();
        return std::exchange(_events, {});
    }

private:
    struct Voice {
        const BraskEngine::SoundFacadePooledElement* element;
        double startTime;
        bool operator==(const Voice&) const = default;
    };

    // The voices taken since the last look, in the order the pool handed them out.
    void TakeVoices() {
        const SoundFacade* facade = SoundFacade::_pInstance();
        if (facade == nullptr || facade->_pOneShotPool() == nullptr) return;
        const double now = engine::Time::UnscaledTime();
        std::vector<Voice> inUse;
        for (const BraskEngine::SoundFacadePooledElement* element : facade->_pOneShotPool()->_pUsedElements()) {
            const Voice voice{element, element->_pStartTime()};
            inUse.push_back(voice);
            if (std::find(_voices.begin(), _voices.end(), voice) != _voices.end()) continue;
            std::string text = element->_pSoundEffectInfo() != nullptr ? element->_pSoundEffectInfo()->soundGroupName
                                                                       : std::string("?");
            if (voice.startTime > now) {
                char delay[32];
                std::snprintf(delay, sizeof delay, " after %.2fs", voice.startTime - now);
                text += delay;
            }
            _events.push_back(std::move(text));
        }
        _voices = std::move(inUse);
    }

    std::vector<Voice> _voices;
    Heard _events;
};

// The slots of a round in play with the game's shipped sound facade and a phone that vibrates.
class HandHolderFeedbackTests : public HandSlotTests {
protected:
    HandHolderFeedbackTests() : _recorder(std::make_shared<FeedbackRecorder>()) {
        JavaBridge::InstallHost(_recorder);
        engine::GameObject& object =
            engine::Instantiate(*engine::Resources::Current().LoadTemplate("Sound/SoundFacade"));
        SoundFacade& facade = *object.GetComponent<SoundFacade>();
        facade._oneShotPoolSize = 128;  // room for every sound of a test without a voice taken over
        facade.Initialise();
    }
    ~HandHolderFeedbackTests() override { JavaBridge::InstallHost(nullptr); }

    Heard Take() { return _recorder->Take(); }

    // Every voice stops and goes back to its pool, unheard by the test.
    void Quiet() {
        SoundFacade::_pInstance()->_pOneShotPool()->StopAll();
        _engine.StepFrames(2);
        Take();
    }

    // Cards dropped into a slot (each a move), in a quiet room.
    std::vector<TestDisplayCard*> Prepare(HandHolder& slot, std::string_view codes) {
        auto cards = DropAll(slot, codes);
        Quiet();
        return cards;
    }

    std::shared_ptr<FeedbackRecorder> _recorder;
};

}  // namespace

// A card placed, then the hand its slot shows: a new hand or a dead slot is heard a moment later; a hand
// that stays of the same type is not heard again.
TEST_F(HandHolderFeedbackTests, ADropIsHeardAndFeltAndANewHandOrADeadSlotAMomentLater) {
    const struct {
        const char* before;
        const char* dropped;
        Heard heard;
    } cases[] = {
        {"", "QH", {"GAME_CARDPLACED", "MEDIUM_IMPACT"}},
        {"QH", "QS", {"GAME_CARDPLACED", "MEDIUM_IMPACT", "GAME_MADEHAND after 0.15s"}},
        {"QH QS", "5D", {"GAME_CARDPLACED", "MEDIUM_IMPACT"}},
        {"QH QS", "QD", {"GAME_CARDPLACED", "MEDIUM_IMPACT", "GAME_MADEHAND after 0.15s"}},
        {"5H 6S 7D 8C", "9H", {"GAME_CARDPLACED", "MEDIUM_IMPACT", "GAME_MADEHAND after 0.15s"}},
        {"2H 5S 7D 9C", "JD", {"GAME_CARDPLACED", "MEDIUM_IMPACT", "GAME_DEADHAND after 0.15s"}},
        {"2H 5S 7D BD", "9C", {"GAME_CARDPLACED", "MEDIUM_IMPACT", "GAME_DEADHAND after 0.15s"}},
        // A sixth card is refused: nothing is heard.
        {"2H 5S 7D 9C JD", "KD", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.dropped);
        Slot(0).Initialise(0);
        Prepare(Slot(0), c.before);
        DropAll(Slot(0), c.dropped);
        EXPECT_EQ(Take(), c.heard);
    }
}

TEST_F(HandHolderFeedbackTests, IgnoredAndRefusedDropsAreNotHeard) {
    TestDisplayCard& onlyFirst = MakeCard("9H");
    onlyFirst._handHolderMask = static_cast<int>(GameDefines::eHandHolderMask::HOLDER1);
    Drop(Slot(1), onlyFirst);
    EXPECT_EQ(Take(), Heard{}) << "a slot the card's mask does not admit";
    screen->SetBoost(eBoost::NUKE, true);
    DropAll(Slot(1), "9S");
    EXPECT_EQ(Take(), Heard{}) << "under the nuke";
    screen->SetBoost(eBoost::NUKE, false);
    Slot(1)._pDroppableEnabled(false);
    DropAll(Slot(1), "9S");
    EXPECT_EQ(Take(), Heard{}) << "drops switched off";
}

TEST_F(HandHolderFeedbackTests, ARackOrBubbleCardIsHeardOnlyByTheHandItMakes) {
    Prepare(Slot(0), "8H");
    Slot(0).AddCard(&MakeCard("8C"));
    EXPECT_EQ(Take(), (Heard{"GAME_MADEHAND after 0.15s"}));
    Slot(0).AddCard(&MakeCard("2C"));
    EXPECT_EQ(Take(), Heard{});
    Prepare(Slot(1), "2H 5S 7D 9C");
    Slot(1).AddCard(&MakeCard("JD"));
    EXPECT_EQ(Take(), (Heard{"GAME_DEADHAND after 0.15s"}));
}

// A joker is placed like any card and laughs: a blocker before it enters the slot and books its move,
// every other feature after its move (and that move's tick) is booked. Fire also launches its fireball.
TEST_F(HandHolderFeedbackTests, AJokerLaughsBeforeItsMoveAsABlockerAndAfterItAsAFeature) {
    const Heard placed{"GAME_CARDPLACED", "MEDIUM_IMPACT"};
    const Heard tick{"HEAVY_IMPACT", "GAME_BOMBEXPLOSION"};
    const Heard laugh{"GAME_JOKERLAUGH"};
    const auto join = [](std::initializer_list<Heard> parts) {
        Heard all;
        for (const Heard& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::map<Outcome, Heard> expected = {
        {Outcome::BLOCKER, join({placed, laugh, tick})},
        {Outcome::DYNAMITE, join({placed, tick, laugh})},
        {Outcome::BOMB, join({placed, tick, laugh})},
        {Outcome::FIRE, join({placed, {"GAME_FIREBALL_LAUNCH"}, tick, laugh})},
        {Outcome::SHUFFLE, join({placed, tick, laugh})},
    };
    round->SetCounters(7, 4);
    std::set<Outcome> seen;
    for (int seed = 0; seed < 80 && seen.size() < expected.size(); ++seed) {
        SCOPED_TRACE(seed);
        for (int i = 0; i < 3; ++i) Slot(i).Initialise(i);
        // A plain card for the joker's specials, and in another slot a bomb that goes off with the joker's
        // move, so that the move's tick is heard where it is booked.
        TestDisplayCard& plain = *Prepare(Slot(0), "5H")[0];
        Prepare(Slot(1), "KD 3C 3H")[0]->InitialiseBomb(true, 1);
        screen->swirls = 0;
        engine::Random::InitState(seed);
        DropAll(Slot(0), "JK");
        const Outcome outcome = Slot(0)._pCardCount() == 2 ? Outcome::BLOCKER
                                : screen->swirls > 0       ? Outcome::SHUFFLE
                                : plain._hasDynamite       ? Outcome::DYNAMITE
                                : plain._hasBomb           ? Outcome::BOMB
                                                           : Outcome::FIRE;
        seen.insert(outcome);
        EXPECT_EQ(Take(), expected.at(outcome)) << engine::EnumName(outcome);
    }
    EXPECT_EQ(seen.size(), expected.size());
}

namespace {

// A slot whose cards, dropped in order, are then prepared, and what one action on it is heard and felt as:
// a claim (in an event round when asked) or a move's tick.
struct SlotCase {
    const char* name;
    const char* cards;
    void (*prepare)(const std::vector<TestDisplayCard*>& cards);
    Heard heard;
    bool isEvent = false;
};

void Plain(const std::vector<TestDisplayCard*>& /*cards*/) {}

// A vine over the card; the claim's slot evaluates again before the tap.
void Vine(TestDisplayCard& card, float life) {
    card._hasVine = true;
    card._vineLife = life;
}

const SlotCase CLAIM_CASES[] = {
    {"pair", "QH QS 3D 7C 9H", Plain, {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT"}},
    {"two pair", "KH KS 4D 4C 9H", Plain, {"GAME_PLAYHAND_TWOPAIRS", "MEDIUM_IMPACT"}},
    {"three of a kind", "7H 7S 7D 2C 9H", Plain, {"GAME_PLAYHAND_THREEOFAKIND", "MEDIUM_IMPACT"}},
    {"straight", "5H 6S 7D 8C 9H", Plain, {"GAME_PLAYHAND_STRAIGHT", "MEDIUM_IMPACT"}},
    {"flush", "2H 5H 9H JH KH", Plain, {"GAME_PLAYHAND_FLUSH", "MEDIUM_IMPACT"}},
    {"full house", "3H 3S 3D 8C 8H", Plain, {"GAME_PLAYHAND_FULLHOUSE", "MEDIUM_IMPACT"}},
    {"four of a kind", "9H 9S 9D 9C 2H", Plain, {"GAME_PLAYHAND_FOUROFAKIND", "MEDIUM_IMPACT"}},
    {"straight flush", "5S 6S 7S 8S 9S", Plain, {"GAME_PLAYHAND_STRAIGHTFLUSH", "MEDIUM_IMPACT"}},
    {"royal flush", "TD JD QD KD AD", Plain, {"GAME_PLAYHAND_ROYALFLUSH", "MEDIUM_IMPACT"}},
    {"gems collect once per claim",
     "7H 7S 7D",
     [](const auto& cards) {
         for (TestDisplayCard* card : cards) card->InitialiseGem(true);
     },
     {"GAME_PLAYHAND_THREEOFAKIND", "MEDIUM_IMPACT", "GEM_COLLECT"}},
    {"bonus moves collect once per claim, apart from the gems",
     "7H 7S 7D",
     [](const auto& cards) {
         cards[0]->InitialiseGem(true);
         cards[1]->InitialiseBonusMoves(true, 2);
         cards[2]->InitialiseBonusMoves(true, 3);
     },
     {"GAME_PLAYHAND_THREEOFAKIND", "MEDIUM_IMPACT", "GEM_COLLECT", "GEM_COLLECT"}},
    {"a card with a gem and bonus moves collects twice",
     "JH JS",
     [](const auto& cards) {
         cards[0]->InitialiseGem(true);
         cards[0]->InitialiseBonusMoves(true, 2);
     },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GEM_COLLECT", "GEM_COLLECT"}},
    {"a gem outside the hand is not collected",
     "JH JS 4C",
     [](const auto& cards) { cards[2]->InitialiseGem(true); },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT"}},
    {"a gem in an event round flies nowhere but is heard",
     "JH JS",
     [](const auto& cards) { cards[1]->InitialiseGem(true); },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GEM_COLLECT"},
     true},
    {"every bubble pops, after its card's collect sound",
     "JH JS",
     [](const auto& cards) {
         cards[0]->_hasBubble = true;
         cards[1]->_hasBubble = true;
         cards[1]->InitialiseGem(true);
     },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GEM_COLLECT", "GAME_BUBBLE_POP", "GAME_BUBBLE_POP"}},
    {"a hit blocker cracks",
     "QH QS BD",
     [](const auto& cards) { cards[2]->_blockerLife = 2; },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GAME_BLOCKERCRACK after 0.20s"}},
    {"a destroyed blocker is heard breaking",
     "QH QS BD",
     [](const auto& cards) { cards[2]->_blockerLife = 1; },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GAME_BLOCKERDESTROY after 0.20s"}},
    {"a destroyed and a hit blocker: only the breaking is heard",
     "QH QS BD BD",
     [](const auto& cards) {
         cards[2]->_blockerLife = 1;
         cards[3]->_blockerLife = 3;
     },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT", "GAME_BLOCKERDESTROY after 0.20s"}},
    {"a blocker under a vine takes the vine's hit: no blocker sound",
     "QH QS BD",
     [](const auto& cards) { Vine(*cards[2], 4); },
     {"GAME_PLAYHAND_PAIR", "MEDIUM_IMPACT"}},
    {"a vine that breaks frees a card that makes a new hand",
     "7H 7S 7D 2C 2D",
     [](const auto& cards) { Vine(*cards[3], 3); },
     {"GAME_PLAYHAND_THREEOFAKIND", "MEDIUM_IMPACT", "GAME_MADEHAND after 0.15s"}},
};

}  // namespace

// The hand's own sound and a haptic at once, a collect sound for the first gem and for the first
// bonus-moves card of the claim, a pop for each bubble, and a blocker sound a moment later.
TEST_F(HandHolderFeedbackTests, AClaimIsHeardByItsHandThenItsGemsBubblesAndBlockers) {
    for (const SlotCase& c : CLAIM_CASES) {
        SCOPED_TRACE(c.name);
        Slot(0).Initialise(0);
        round->Set(c.isEvent);
        c.prepare(Prepare(Slot(0), c.cards));
        Slot(0).PrepareAndEvaluate();
        ASSERT_NE(Slot(0)._pHandType(), eHandType::NO_HAND);
        Tap(Slot(0));
        EXPECT_EQ(Take(), c.heard);
    }
}

TEST_F(HandHolderFeedbackTests, ATapWithoutAClaimIsNotHeardButAnArmedRocketIsSelected) {
    Prepare(Slot(0), "2H 9C");
    Tap(Slot(0));
    EXPECT_EQ(Take(), Heard{}) << "no hand";
    Prepare(Slot(1), "4C 4D");
    Slot(1)._pClaimHandEnabled(false);
    Tap(Slot(1));
    EXPECT_EQ(Take(), Heard{}) << "claims switched off";

    screen->SetBoost(eBoost::ROCKET, true);
    Tap(Slot(0));
    EXPECT_EQ(Take(), (Heard{"GAME_BOOSTROCKET_SELECT"}));
    Slot(0).RocketHit();
    EXPECT_EQ(Take(), (Heard{"GAME_BOOSTROCKET_HIT", "HEAVY_IMPACT"}));
    Slot(0).RocketHit();
    EXPECT_EQ(Take(), (Heard{"GAME_BOOSTROCKET_HIT", "HEAVY_IMPACT"})) << "an empty slot is hit all the same";
}

namespace {

void Fire(TestDisplayCard& card, int spread, int life) {
    card._hasFire = true;
    card._fireSpread = spread;
    card._fireLife = life;
}

void Bubble(TestDisplayCard& card, int counter) {
    card._hasBubble = true;
    card._bubbleCounter = counter;
}

const SlotCase TICK_CASES[] = {
    {"nothing runs out",
     "QH QS 5D",
     [](const auto& cards) {
         cards[0]->InitialiseBomb(true, 2);
         Bubble(*cards[1], 2);
         Fire(*cards[2], 2, 3);
     },
     {}},
    {"a bomb goes off",
     "2H 2S 7D 9C BD",
     [](const auto& cards) { cards[2]->InitialiseBomb(true, 1); },
     {"HEAVY_IMPACT", "GAME_BOMBEXPLOSION"}},
    {"dynamite explodes its card",
     "QH QS 5D",
     [](const auto& cards) { cards[1]->InitialiseDynamite(true, 1); },
     {"HEAVY_IMPACT", "GAME_BOMBEXPLOSION"}},
    {"dynamite leaves a new hand, heard before the blast",
     "QH QS 5D 5C 9H",
     [](const auto& cards) { cards[3]->InitialiseDynamite(true, 1); },
     {"GAME_MADEHAND after 0.15s", "HEAVY_IMPACT", "GAME_BOMBEXPLOSION"}},
    {"a bomb and dynamite in one tick are both heard",
     "QH QS 5D",
     [](const auto& cards) {
         cards[0]->InitialiseBomb(true, 1);
         cards[2]->InitialiseDynamite(true, 1);
     },
     {"HEAVY_IMPACT", "GAME_BOMBEXPLOSION", "HEAVY_IMPACT", "GAME_BOMBEXPLOSION"}},
    {"a bubble lifts its card", "QH QS 5D", [](const auto& cards) { Bubble(*cards[2], 1); }, {"LIGHT_IMPACT"}},
    {"dynamite and a bubble on one card: only the blast",
     "QH 5D",
     [](const auto& cards) {
         cards[1]->InitialiseDynamite(true, 1);
         Bubble(*cards[1], 1);
     },
     {"HEAVY_IMPACT", "GAME_BOMBEXPLOSION"}},
    {"a fire spreads",
     "9H 9S 4D",
     [](const auto& cards) { Fire(*cards[2], 1, 3); },
     {"GAME_FIREBALL_LAUNCH", "LIGHT_IMPACT"}},
    {"a fire with nothing to spread to is not heard spreading",
     "4D",
     [](const auto& cards) { Fire(*cards[0], 1, 3); },
     {}},
    {"a fire burns its card away and the slot shows its hand again",
     "9H 9S 4D",
     [](const auto& cards) { Fire(*cards[2], 3, 1); },
     {"GAME_FIREBALL_HIT", "HEAVY_IMPACT", "GAME_MADEHAND after 0.15s"}},
    {"a fire spreads and burns out in one tick",
     "9H 9S 4D",
     [](const auto& cards) { Fire(*cards[2], 1, 1); },
     {"GAME_FIREBALL_LAUNCH", "LIGHT_IMPACT", "GAME_FIREBALL_HIT", "HEAVY_IMPACT", "GAME_MADEHAND after 0.15s"}},
    {"a card that its bubble carries off burns away on its own",
     "QH QS 5D",
     [](const auto& cards) {
         Bubble(*cards[2], 1);
         Fire(*cards[2], 4, 1);
     },
     {"LIGHT_IMPACT", "GAME_FIREBALL_HIT", "HEAVY_IMPACT"}},
};

}  // namespace

TEST_F(HandHolderFeedbackTests, EachTickIsHeardAndFeltByWhatRunsOut) {
    for (const SlotCase& c : TICK_CASES) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) Slot(i).Initialise(i);
        c.prepare(Prepare(Slot(0), c.cards));
        Slot(0).OnCardDropped(nullptr);
        EXPECT_EQ(Take(), c.heard);
    }
}

// The nuke's and the game's end wipe-outs, the swirl, the shuffle and the stepwise destruction make no
// sound of the slot's own; a shuffle that deals a hand back shows it, and is heard like any new hand.
TEST_F(HandHolderFeedbackTests, ClearingAndShufflingAreHeardOnlyByTheHandsTheyDealBack) {
    Prepare(Slot(0), "6H 6S 9D");
    Slot(0).NukeInitialise();
    Slot(0).SwirlStart();
    std::vector<DisplayCard*> taken;
    Slot(0).ShuffleInitialise(taken);
    EXPECT_EQ(Take(), Heard{});
    for (DisplayCard* card : taken) Slot(1).ShuffleAddDisplayCard(card);
    Slot(1).ShuffleEnd();
    EXPECT_EQ(Take(), (Heard{"GAME_MADEHAND after 0.15s"}));
    Slot(1).GameOverDestroy();
    EXPECT_EQ(Take(), Heard{});

    // Five cards without a hand dealt back: the slot is heard going dead.
    Prepare(Slot(2), "2H 5S 7D 9C JD");
    taken.clear();
    Slot(2).ShuffleInitialise(taken);
    for (DisplayCard* card : taken) Slot(2).ShuffleAddDisplayCard(card);
    Slot(2).ShuffleEnd();
    EXPECT_EQ(Take(), (Heard{"GAME_DEADHAND after 0.15s"}));
}

TEST_F(HandHolderFeedbackTests, WithTheVibrationSettingOffOnlySoundsAreMade) {
    BraskEngine::HapticManager::SetIsActive(false);
    DropAll(Slot(0), "QH");
    EXPECT_EQ(Take(), (Heard{"GAME_CARDPLACED"}));
}

namespace {

using HandHolderSilentTests = HandSlotTests;

}  // namespace

// Without a sound facade the slots play on in silence: nothing fails and nothing is logged, and the
// haptics still run.
TEST_F(HandHolderSilentTests, WithoutASoundFacadeNothingFailsOrWarns) {
    ASSERT_FALSE(SoundFacade::_pExists());
    const engine::LogCapture log;
    round->SetCounters(7, 4);
    const auto cards = DropAll(Slot(0), "QH QS BD");
    cards[0]->InitialiseGem(true);
    cards[1]->InitialiseBonusMoves(true, 2);
    cards[1]->_hasBubble = true;
    cards[2]->_blockerLife = 1;
    Tap(Slot(0));
    DropAll(Slot(0), "2H 5S 7D 9C JD KD");  // a dead slot, and a sixth card refused
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        Slot(1).Initialise(1);
        DropAll(Slot(1), "4H JK");
    }
    const auto ticking = DropAll(Slot(2), "8H 8S 3D 3C");
    ticking[0]->InitialiseBomb(true, 1);
    ticking[1]->InitialiseDynamite(true, 1);
    Fire(*ticking[2], 1, 1);
    Bubble(*ticking[3], 1);
    Slot(2).OnCardDropped(nullptr);
    screen->SetBoost(eBoost::ROCKET, true);
    Tap(Slot(0));
    Slot(0).RocketHit();
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u);
    EXPECT_GT(BraskEngine::HapticManager::_pHapticCount(), 0);
}
