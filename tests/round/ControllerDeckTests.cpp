/*
 * Drives the deck controller through creating, dealing, returning and picking cards, and checks
 * how cards move between the draw deck and the used pile. The caller owns the deal index and
 * passes it to each deal, which advances it or sets it back to 0. A returned card waits in the
 * used pile until a deal leaves or finds the draw deck empty.
 */
#include "round/cards/ControllerDeck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

class ControllerDeckTests : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so objects can be created here. The fixed
    // seed makes each shuffle repeat from run to run.
    ControllerDeckTests() {
        engine::Random::InitState(77);
        _controller = engine::GameObject::Create("Decks").AddComponent<ControllerDeck>();
    }

    engine::Engine _engine;
    ControllerDeck* _controller = nullptr;
};

}  // namespace

TEST_F(ControllerDeckTests, CreationBuildsAStandardDeckAndADuplicateRemovesItself) {
    EXPECT_EQ(ControllerDeck::_pInstance(), _controller);
    EXPECT_EQ(_controller->GetDeckSize(), 52);
    EXPECT_EQ(_controller->_pUsedDeck()->DeckSize(), 0);
    // The capture has to exist before the second controller is added, because the warning is
    // counted before the next frame.
    engine::LogCapture log;
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<ControllerDeck>();
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "ControllerDeck - Controller already exists, deleting this duplicate: Second"),
              1u);
    // The duplicate's object is looked up only after a frame has run, while the first controller
    // stays the instance throughout.
    _engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(ControllerDeck::_pInstance(), _controller);
}

TEST_F(ControllerDeckTests, CreateDeckShufflesThenPutsTheCannedCardsOnTop) {
    _controller->CreateDeck("", "AS-KS-QS", 2, 1);
    // The empty first string gives the standard deck: 52 cards plus 2 and 1 extra make 55. The
    // three canned cards do not raise the total.
    EXPECT_EQ(_controller->GetDeckSize(), 55);
    int dealIndex = 0;
    EXPECT_EQ(_controller->DealCard(dealIndex)->CardToString(), "As");
    EXPECT_EQ(_controller->DealCard(dealIndex)->CardToString(), "Ks");
    EXPECT_EQ(_controller->DealCard(dealIndex)->CardToString(), "Qs");
    EXPECT_EQ(dealIndex, 3);
}

TEST_F(ControllerDeckTests, TheLastDealRefillsFromTheUsedPileAndRestartsThePass) {
    _controller->CreateDeck("2H-3H", "", 0, 0);
    int dealIndex = 0;
    std::shared_ptr<Card> first = _controller->DealCard(dealIndex);
    // The first card must be back before the second deal. That deal empties the two-card deck, so
    // the refill moves this card over, leaving one card to draw, an empty pile and index 0.
    _controller->ReturnUsedCard(first, false);
    EXPECT_EQ(dealIndex, 1);
    std::shared_ptr<Card> last = _controller->DealCard(dealIndex);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(dealIndex, 0);
    EXPECT_EQ(_controller->GetDeckSize(), 1);
    EXPECT_EQ(_controller->_pDeck()->_pCards()->front(), first);
    EXPECT_EQ(_controller->_pUsedDeck()->DeckSize(), 0);
}

TEST_F(ControllerDeckTests, ADealFromAnEmptyDrawDeckGivesNoCardButRefillsFromThePile) {
    _controller->CreateDeck("2H", "", 0, 0);
    int dealIndex = 0;
    std::shared_ptr<Card> only = _controller->DealCard(dealIndex);
    EXPECT_EQ(_controller->GetDeckSize(), 0);  // the pile was empty at the refill
    _controller->ReturnUsedCard(only, false);
    // This deal finds nothing to draw and returns null, yet it moves the returned card over, so
    // the next deal would have one.
    EXPECT_EQ(_controller->DealCard(dealIndex), nullptr);
    EXPECT_EQ(dealIndex, 0);
    EXPECT_EQ(_controller->GetDeckSize(), 1);
}

TEST_F(ControllerDeckTests, UsedCardsReturnAsJokersAndCardsOutsideTheDeckAreDropped) {
    int dealIndex = 0;
    _controller->CreateDeck("", "", 0, 1);
    std::shared_ptr<Card> card = _controller->DealCard(dealIndex);
    card->_pValue(eValue::BLOCKER);
    _controller->ReturnUsedCard(card, true);
    EXPECT_EQ(card->_pValue(), eValue::JOKER);
    // A card made here was never marked as in the deck, so returning it leaves the pile at one
    // card, the joker from above.
    auto rackBlocker = std::make_shared<Card>();
    rackBlocker->SetCard(eSuit::INVALID, eValue::BLOCKER);
    _controller->ReturnUsedCard(rackBlocker, false);
    ASSERT_EQ(_controller->_pUsedDeck()->DeckSize(), 1);
    EXPECT_EQ(_controller->_pUsedDeck()->_pCards()->front(), card);
}

TEST_F(ControllerDeckTests, GetCardTakesARackCardOutOfTheDrawDeck) {
    const std::shared_ptr<Card> card =
        _controller->GetCard(static_cast<int>(eValue::KING), static_cast<int>(eSuit::HEARTS));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardToString(), "Kh");
    EXPECT_EQ(_controller->GetDeckSize(), 51);
    // The standard deck holds one king of hearts, so asking again gives null.
    EXPECT_EQ(_controller->GetCard(static_cast<int>(eValue::KING), static_cast<int>(eSuit::HEARTS)), nullptr);
}
