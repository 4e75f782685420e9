#include "round/cards/ControllerDisplayCardPool.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>

// The shipped card on the belt of a running round (level 11, the beach): what it shows for every state the
// round gives it, as the state of its pictures, texts and overlays, and how it goes back to its pool.

namespace {

using namespace screen_game_testing;
using GameDefines::eSuit;
using GameDefines::eValue;

// The round's settings that the card reads.
class RoundSettings : public ControllerRound {
public:
    static void SetBlockerLife(int life) { _pInstance()->*(&RoundSettings::_blockerLife) = life; }
};

class ScreenGameAccess : public ScreenGame {
public:
    // An active boost runs for a minute (its timer ends it).
    static void SetBoost(GameDefines::eBoost boost, bool active) {
        (_pInstance()->*(&ScreenGameAccess::_boostActive))[static_cast<size_t>(boost)] = active;
        (_pInstance()->*(&ScreenGameAccess::_boostTimer))[static_cast<size_t>(boost)] = active ? 60.0f : 0.0f;
    }
};

std::string FrontPicture(const DisplayCard& card) {
    const auto sprite = card._pCardFrontSprite();
    return sprite ? sprite->Name() : std::string();
}

class DisplayCardTests : public ScreenGameTests {
public:
    void SetUp() override {
        BootToMainMenu(11);
        StartFromMainMenu();
        WaitForBeltCards(2);
        _card = BeltCard(0);
        _card->_showFront = true;
    }
    ~DisplayCardTests() override {
        if (ControllerRound::_pInstance() != nullptr)
            RoundSettings::SetBlockerLife(ControllerRound::DEFAULT_BLOCKER_LIFE);
    }

    DisplayCard* _card = nullptr;
};

struct BlockerCase {
    int fullLife;
    int life;
    int picture;
};

// With the round's full blocker life L a blocker shows picture 1 + round(4 (l - 1) / (L - 1)), halves to
// even; a round whose full life is one hit or less shows picture 1.
TEST_F(DisplayCardTests, ABlockerShowsItsPictureByTheHitsLeft) {
    _card->_card->SetCard(eSuit::DIAMONDS, eValue::BLOCKER);
    const BlockerCase cases[] = {{5, 5, 5}, {5, 4, 4}, {5, 3, 3}, {5, 2, 2}, {5, 1, 1}, {3, 3, 5},
                                 {3, 2, 3}, {3, 1, 1}, {9, 2, 1}, {1, 1, 1}, {0, 3, 1}};
    for (const BlockerCase& blocker : cases) {
        SCOPED_TRACE("full life " + std::to_string(blocker.fullLife) + ", life " + std::to_string(blocker.life));
        RoundSettings::SetBlockerLife(blocker.fullLife);
        _card->_blockerLife = blocker.life;
        StepFrames(1);
        EXPECT_EQ(FrontPicture(*_card), "Cards/Blocker_" + std::to_string(blocker.picture));
        EXPECT_FALSE(_card->_imgValue->GetGameObject().IsActiveSelf());
    }
}

TEST_F(DisplayCardTests, TheFaceShowsTheSuitAndValueOrTheJoker) {
    _card->_card->SetCard(eSuit::SPADES, eValue::QUEEN);
    StepFrames(1);
    EXPECT_EQ(FrontPicture(*_card), "Cards/Suit_S");
    EXPECT_EQ(_card->_imgValue->GetSprite()->Name(),
              "Cards/Value_S_" + std::to_string(static_cast<int>(eValue::QUEEN)));
    _card->_card->SetCard(eSuit::INVALID, eValue::JOKER);
    StepFrames(1);
    EXPECT_EQ(FrontPicture(*_card), "Cards/Joker");
    EXPECT_FALSE(_card->_imgValue->GetGameObject().IsActiveSelf());
    EXPECT_EQ(_card->_pCardBackSprite()->Name(), "Cards/Back_BEACH");
}

TEST_F(DisplayCardTests, AFaceDownCardShowsItsBackUntilItTurns) {
    _card->_showFront = false;
    StepFrames(60);
    EXPECT_FALSE(_card->_groupFront->IsActiveSelf());
    EXPECT_TRUE(_card->_groupBack->IsActiveSelf());
    _card->_showFront = true;
    StepFrames(60);
    EXPECT_TRUE(_card->_groupFront->IsActiveSelf());
    EXPECT_FALSE(_card->_groupBack->IsActiveSelf());
}

TEST_F(DisplayCardTests, TheBonusMovesBadgeReadsTheValue) {
    const struct {
        int value;
        const char* text;
        bool negative;
    } cases[] = {{0, "0", true}, {3, "+3", false}, {-2, "-2", true}};
    for (const auto& badge : cases) {
        _card->InitialiseBonusMoves(true, badge.value);
        EXPECT_TRUE(_card->_bonusMovesFront->IsActiveSelf());
        EXPECT_EQ(_card->_txtBonusMovesFront->GetText(), badge.text);
        EXPECT_EQ(_card->_txtBonusMovesBack->GetText(), badge.text);
        EXPECT_EQ(_card->_txtBonusMovesFront->GetColor(),
                  badge.negative ? DisplayCard::_colourNegativeBonusMoves : engine::Color::WHITE);
    }
    _card->InitialiseBonusMoves(false, 0);
    EXPECT_FALSE(_card->_bonusMovesFront->IsActiveSelf());
}

// A bomb with three moves left does not wobble; at two it wobbles at 4 radians a second, at one at 8; the
// counter shows the moves left. Dynamite wears its own picture on the same icons.
TEST_F(DisplayCardTests, ABombWobblesFasterAsItRunsOut) {
    _card->InitialiseBomb(true, 3);
    StepFrames(30);
    EXPECT_TRUE(_card->_bombIconFront->IsActiveSelf());
    EXPECT_EQ(_card->_txtBombCounterFront->GetText(), "3");
    EXPECT_EQ(_card->_bombWarningTimeAdd, 0.0f);
    _card->_counter = 2;
    StepFrames(1);
    EXPECT_EQ(_card->_bombWarningTimeAdd, 4.0f);
    EXPECT_EQ(_card->_txtBombCounterFront->GetText(), "2");
    _card->_counter = 1;
    StepFrames(1);
    EXPECT_EQ(_card->_bombWarningTimeAdd, 8.0f);
    _card->InitialiseBomb(false, 0);
    _card->InitialiseDynamite(true, 1);
    StepFrames(1);
    EXPECT_EQ(_card->_imgBombFront->GetSprite()->Name(), "Cards/Dynamite");
    EXPECT_EQ(_card->_bombWarningTimeAdd, 8.0f) << "a dynamite dealt with one move left wobbles at once";
    _card->InitialiseDynamite(false, 0);
    StepFrames(1);
    EXPECT_FALSE(_card->_bombIconFront->IsActiveSelf());
}

TEST_F(DisplayCardTests, TheGemIconsPopIn) {
    _card->InitialiseGem(true);
    EXPECT_TRUE(_card->_gemIconFront->IsActiveSelf());
    EXPECT_TRUE(_card->_gemIconBack->IsActiveSelf());
    EXPECT_EQ(_card->_iconScaleTime, 0.0f);
    StepFrames(60);
    EXPECT_EQ(_card->_iconScaleTime, 1.0f);
}

// Under the FREEZE boost the belt's draggable cards ice over; a dragged card does not.
TEST_F(DisplayCardTests, TheFreezeBoostIcesTheBeltCards) {
    ScreenGameAccess::SetBoost(GameDefines::eBoost::FREEZE, true);
    StepFrames(30);
    EXPECT_EQ(_card->_freezeValue, 1.0f);
    EXPECT_TRUE(_card->_imgFreeze->GetGameObject().IsActiveSelf());
    ScreenGameAccess::SetBoost(GameDefines::eBoost::FREEZE, false);
    _card->ShatterIce(0.1f);
    StepFrames(3);
    EXPECT_EQ(_card->_freezeValue, 1.0f) << "the ice holds until it shatters";
    StepFrames(60);
    EXPECT_FALSE(_card->_shatter);
    EXPECT_EQ(_card->_freezeValue, 0.0f);
    EXPECT_FALSE(_card->_imgFreeze->GetGameObject().IsActiveSelf());
}

// A vine at half of the round's maximum shows growth stage 2 fully; the face takes the vine's tint.
TEST_F(DisplayCardTests, AVineShowsItsGrowthStage) {
    _card->_hasVine = true;
    _card->_vineDelayRegen = 100;
    _card->_vineLife = _card->_vineDisplayLife = ControllerRound::_pVineMaxLife() / 2;
    StepFrames(1);
    EXPECT_TRUE(_card->_vineOverlay->IsActiveSelf());
    EXPECT_EQ(_card->_imgVine1->GetSprite()->Name(), "Hazards/Vine_2");
    EXPECT_EQ(_card->_imgVine2->GetSprite()->Name(), "Hazards/Vine_3");
    EXPECT_EQ(_card->_imgVine2->GetColor().a, 0.0f);
    EXPECT_EQ(_card->_imgCardWithSuit->GetColor(), DisplayCard::_colourVine);
    _card->InitialiseVine();
    StepFrames(1);
    EXPECT_FALSE(_card->_vineOverlay->IsActiveSelf());
    EXPECT_EQ(_card->_imgCardWithSuit->GetColor(), engine::Color::WHITE);
}

TEST_F(DisplayCardTests, BubbleAndFireOverlaysShowWhileTheCardCarriesThem) {
    _card->_hasBubble = true;
    _card->_bubbleScaleTime = 0;
    StepFrames(1);
    EXPECT_TRUE(_card->_bubbleOverlay->IsActiveSelf());
    StepFrames(30);
    EXPECT_EQ(_card->_bubbleScaleTime, 1.0f) << "a bubble pops in over a third of a second";
    _card->_hasFire = true;
    _card->_fireLife = 2;
    _card->_fireSpread = 1;
    StepFrames(1);
    EXPECT_TRUE(_card->_fireOverlay->IsActiveSelf());
    EXPECT_TRUE(_card->_fireTwirl->IsActiveSelf());
    EXPECT_NE(_card->_imgFire->GetSprite(), nullptr);
    _card->_fireSpread = 2;
    StepFrames(1);
    EXPECT_FALSE(_card->_fireTwirl->IsActiveSelf());
    _card->InitialiseFire();
    _card->InitialiseBubble();
    StepFrames(1);
    EXPECT_FALSE(_card->_fireOverlay->IsActiveSelf());
    EXPECT_FALSE(_card->_bubbleOverlay->IsActiveSelf());
}

// Every way out of play leaves the card clean in its pool: no marks, no drag, no slot.
TEST_F(DisplayCardTests, ACardLeavingPlayGoesBackToItsPoolClean) {
    const ControllerDisplayCardPool* pool = ControllerDisplayCardPool::_pInstance();
    auto& input = _game.GetInput();
    input.SetTouch(0, CardPoint(_card));
    StepFrames(1);
    input.SetTouch(0, {540, 1370});
    StepFrames(1);
    ASSERT_TRUE(_card->_pDragging());
    _card->_hasBubble = _card->_hasFire = _card->_ufoTarget = true;
    _card->ExplodeCard(true);
    Screen()->RemoveConveyorCard(_card);
    EXPECT_TRUE(_card->_pIsDestroyed());
    EXPECT_FALSE(_card->_pDragging());
    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
    EXPECT_FALSE(_card->_hasBubble || _card->_hasFire || _card->_ufoTarget || _card->_ufoZap);
    EXPECT_EQ(_card->GetGameObject().GetParent(), &pool->GetGameObject());
    EXPECT_FALSE(_card->GetGameObject().IsActiveSelf());
    input.ReleaseTouch(0);
    StepFrames(1);

    DisplayCard* blocker = BeltCard(0);
    blocker->_card->SetCard(eSuit::DIAMONDS, eValue::BLOCKER);
    const uint64_t blockers = ControllerRound::_pBlockers();
    blocker->UfoZapCard();
    Screen()->RemoveConveyorCard(blocker);
    EXPECT_EQ(ControllerRound::_pBlockers(), blockers + 1) << "a zapped blocker counts as removed";
    EXPECT_FALSE(blocker->GetGameObject().IsActiveSelf());
}

}  // namespace
