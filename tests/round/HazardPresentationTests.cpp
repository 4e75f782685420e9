#include "round/hazards/Fairy.h"
#include "round/hazards/HazardPlaces.h"
#include "round/hazards/UFO.h"
#include "tests/round/RoundTestSupport.h"

#include "engine/core/Transform.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The play screen's shuffle and avalanche over real slots, and the moves of the UFO and the fairy between
// their places.

namespace {

using HazardPresentationTests = RoundTests;
using CardSet = std::multiset<const Card*>;

CardSet CardsIn(const HandHolder& slot) {
    CardSet cards;
    if (slot._pHandCards() == nullptr) return cards;
    for (const auto& entry : *slot._pHandCards()) cards.insert(entry->card.get());
    return cards;
}

// An actor's place markers under its object, at (100 i, 50 i).
template <class Actor>
Actor& MakeActor(const std::string& name, int places) {
    engine::GameObject& object = engine::GameObject::Create(name, true);
    Actor& actor = *object.AddComponent<Actor>();
    engine::GameObject& parent = engine::GameObject::Create(name + "Places", true);
    for (int i = 0; i < places; ++i) {
        engine::GameObject& marker = engine::GameObject::Create("Place" + std::to_string(i), true);
        marker.SetParent(&parent, false);
        marker.GetTransform().SetLocalPosition({100.0f * static_cast<float>(i), 50.0f * static_cast<float>(i), 0});
        actor._positionMarkers.emplace_back(&marker.GetTransform());
    }
    actor._positionsParent = &parent;
    return actor;
}

}  // namespace

// Every count of places from none up, from every last place (and from none): a random move answers a place
// that is neither home nor the last one whenever there is such a place, reaches each of them, and ends.
TEST_F(HazardPresentationTests, ARandomMoveAlwaysEndsAndNeverPicksHomeOrTheLastPlace) {
    for (int count = 0; count <= 6; ++count) {
        for (int last = -1; last <= count; ++last) {
            std::set<int> expected;
            for (int place = 1; place < count; ++place) {
                if (place != last) expected.insert(place);
            }
            std::set<int> drawn;
            bool answered = false;
            for (int draw = 0; draw < 200; ++draw) {
                const std::optional<int> place = HazardPlaces::DrawAwayFromHome(count, last);
                answered = answered || place.has_value();
                if (place) drawn.insert(*place);
            }
            EXPECT_EQ(drawn, expected) << count << " places, last " << last;
            EXPECT_EQ(answered, !expected.empty()) << count << " places, last " << last;
        }
    }
}

// With exactly two places the first random move goes to the one place that is not home; the second one in a
// row has nowhere to go and stays put.
TEST_F(HazardPresentationTests, WithTwoPlacesASecondRandomMoveInARowStaysPut) {
    UFO& ufo = MakeActor<UFO>("Ufo", 2);
    Fairy& fairy = MakeActor<Fairy>("Fairy", 2);
    ufo.Initialise();
    fairy.Initialise();
    ASSERT_EQ(ufo._pLastUfoPositionIndex(), 0);
    ASSERT_EQ(fairy._pLastPositionIndex(), 0);
    for (int move = 0; move < 3; ++move) {
        ufo.SetNewRandomPosition();
        fairy.SetNewRandomPosition();
        EXPECT_EQ(ufo._pLastUfoPositionIndex(), 1) << "move " << move;
        EXPECT_EQ(ufo._pDestPosition(), (engine::Vector3{100, 50, 0}));
        EXPECT_EQ(fairy._pLastPositionIndex(), 1) << "move " << move;
        EXPECT_EQ(fairy._pDestPosition(), (engine::Vector3{100, 50, 0}));
    }
    // Fewer than two places: nowhere to go but home, and the actors stay.
    UFO& lonely = MakeActor<UFO>("LonelyUfo", 1);
    lonely.Initialise();
    lonely.SetNewRandomPosition();
    EXPECT_EQ(lonely._pLastUfoPositionIndex(), 0);
    // A move to a place that does not exist is ignored.
    ufo.SetNewPosition(2);
    fairy.SetNewPosition(-1);
    EXPECT_EQ(ufo._pLastUfoPositionIndex(), 1);
    EXPECT_EQ(fairy._pLastPositionIndex(), 1);
}

// A shuffle keeps every card of the shown slots, never fills a slot beyond five and keeps three full slots
// full; a shuffle with fewer cards spreads them without a slot over five as well.
TEST_F(HazardPresentationTests, AShuffleKeepsEveryCardAndNoSlotHoldsMoreThanFive) {
    StartLevel(TestLevel(1));
    const std::vector<std::vector<const char*>> hands = {
        {"2H", "3H", "4H", "5H", "6H"}, {"2S", "3S", "4S", "5S", "6S"}, {"2C", "3C", "4C", "5C", "6C"}};
    const std::vector<HandHolder*> slots = {&AddSlot(0), &AddSlot(1), &AddSlot(2)};
    for (size_t index = 0; index < hands.size(); ++index) {
        for (const char* code : hands[index]) slots[index]->AddCard(&MakeCard(code));
    }
    CardSet before;
    for (const HandHolder* slot : slots) before.merge(CardsIn(*slot));
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
        screen->ShuffleCards();
        CardSet after;
        for (const HandHolder* slot : slots) {
            EXPECT_EQ(slot->_pCardCount(), HandHolder::MAX_CARDS) << "full slots stay full";
            after.merge(CardsIn(*slot));
        }
        EXPECT_EQ(after, before);
    }
    // Fewer cards: a slot emptied by claims takes part too.
    slots[2]->ReturnCardsInHandToPool();
    slots[2]->Initialise(2);
    before.clear();
    for (const HandHolder* slot : slots) before.merge(CardsIn(*slot));
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
        screen->ShuffleCards();
        CardSet after;
        for (const HandHolder* slot : slots) {
            EXPECT_LE(slot->_pCardCount(), HandHolder::MAX_CARDS);
            after.merge(CardsIn(*slot));
        }
        EXPECT_EQ(after, before);
    }
}

// With three slots an avalanche empties slot 0, moves slot 0's cards into slot 1 and slot 1's into slot 2, and
// destroys slot 2's cards, which go back to the used pile.
TEST_F(HazardPresentationTests, AnAvalancheMovesEverySlotDownAndDestroysTheLastSlotsCards) {
    StartLevel(TestLevel(1));
    HandHolder& top = AddSlot(0);
    HandHolder& middle = AddSlot(1);
    HandHolder& bottom = AddSlot(2);
    top.AddCard(&MakeCard("QH"));
    top.AddCard(&MakeCard("QS"));
    middle.AddCard(&MakeCard("7D"));
    TestDisplayCard& lost = MakeCard("9C");
    bottom.AddCard(&lost);
    const CardSet topCards = CardsIn(top);
    const CardSet middleCards = CardsIn(middle);
    const int usedBefore = deck->_pUsedDeck()->DeckSize();

    screen->AvalancheMoveCards();

    EXPECT_TRUE(CardsIn(top).empty());
    EXPECT_EQ(CardsIn(middle), topCards);
    EXPECT_EQ(CardsIn(bottom), middleCards);
    EXPECT_EQ(middle._pHandType(), GameDefines::eHandType::PAIR) << "the slot shows its new hand";
    EXPECT_TRUE(lost._pIsDestroyed());
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), usedBefore + 1);
}
