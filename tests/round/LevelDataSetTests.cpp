/*
 * Loads the design data through the engine as at start-up and checks it for rules that a wrong
 * number or string in the data would break. The fixture's constructor runs the load and copies the
 * levels into _levels, which the tests then only read, by index through At or in a loop. Static
 * helpers turn the deck and rack strings into two-character codes such as "7C", so that decks,
 * racks and evaluated hands can be compared. General rules run over the whole level set, while the
 * lesson and unlock tests pin particular level numbers, so moving a level means changing those
 * numbers too.
 */
#include "round/cards/Card.h"
#include "round/cards/DeckString.h"
#include "round/data/GameData.h"
#include "round/slots/HandHolder.h"
#include "tests/round/DataTestSupport.h"

#include "online/config/RemoteConfigFacade.h"

#include "utilities/json/JsonTypedReads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using BraskEngine::BaaS::RemoteConfigFacade;
using GameDefines::eFeature;
using GameDefines::eHandType;
using GameDefines::eLevelObjective;

namespace {

// The game's design data as the game starts it: the GameData template and the built-in configuration.
class LevelDataSetTests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the whole load runs again per test and no
    // test sees another's state. The capture is created before the templates are instantiated, so
    // that errors and warnings logged during the load count as failures. Levels are read only
    // after Init and one engine step. The checks here are EXPECT because ASSERT can't be used in a
    // constructor.
    LevelDataSetTests() : _engine(ProjectAssetSettings()) {
        engine::LogCapture log;
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/RemoteConfigFacade"));
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
        RemoteConfigFacade::_pInstance()->Init({});
        _engine.Step();
        EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u);
        EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
        for (int i = 0; i < GameData::GetLevelCount(); ++i) _levels.push_back(GameData::GetLevel(i));
    }

    // The index is the level's number, since _levels is filled from 0 up. at() throws for a number
    // outside the set, negative ones included after the cast, so a missing level fails the test
    // instead of reading past the end.
    const Level& At(int index) const { return *_levels.at(static_cast<size_t>(index)); }

    // Gives the codes in reverse of the order CodesFromLast yields them, because each one is
    // inserted at the front. AmongFirst depends on this: the front of the result has to be the
    // start of the deck.
    static std::vector<std::string> Codes(const std::string& deckString) {
        std::vector<std::string> codes;
        for (const Card::Code code : DeckString::CodesFromLast(deckString)) {
            // Card values start at 2 while valuesList starts at index 0, so a 2 reads entry 0 and
            // a 7 reads entry 5.
            std::string text(1, Card::valuesList[static_cast<size_t>(code.value) - 2]);
            codes.insert(codes.begin(), text + Card::suitsList[static_cast<size_t>(code.suit)]);
        }
        return codes;
    }

    // The rack's cards of one slot, as codes.
    static std::vector<std::string> RackOfSlot(const Level& level, char slot) {
        // A rack is a list of pieces joined by '-', each a slot digit followed by a card code. For
        // slot '0', "02H-14S" gives the piece "02H" and so "2H", then skips "14S" because its
        // digit is '1'.
        std::vector<std::string> cards;
        const std::string& rack = level._pRack();
        size_t begin = 0;
        // The bound is inclusive so that an empty rack still ends cleanly: one empty piece is cut,
        // fails the length test, and begin moves to 1. After the last piece find returns npos,
        // which min brings down to the size, so begin ends one past it.
        while (begin <= rack.size()) {
            const size_t end = std::min(rack.find('-', begin), rack.size());
            const std::string piece = rack.substr(begin, end - begin);
            // Pieces of another length are dropped silently here; the deck string test notices
            // them by comparing the number of cards found with the number of pieces.
            if (piece.size() == 3 && piece[0] == slot) cards.push_back(piece.substr(1));
            begin = end + 1;
        }
        return cards;
    }

    // Builds real Card objects from the codes and runs the game's own evaluation, so the lessons
    // are judged by the same rules as play. The cards are sorted first with the sort meant for
    // evaluation, and the mask is discarded because only the hand type matters here.
    static eHandType Evaluate(const std::vector<std::string>& codes) {
        std::vector<std::shared_ptr<Card>> cards;
        for (const std::string& text : codes) {
            const Card::Code code = Card::StringToCard(text);
            cards.push_back(std::make_shared<Card>());
            cards.back()->SetCard(code.suit, code.value);
        }
        Card::SortHandForEvaluation(cards);
        int mask = 0;
        return Card::EvaluateHand(&cards, mask);
    }

    static bool AmongFirst(const Level& level, const std::string& card, size_t count) {
        const std::vector<std::string> canned = Codes(level._pCannedDeck());
        // Clamped to the deck's length, so a deck shorter than count is searched whole rather than
        // past its end.
        const auto end = canned.begin() + static_cast<std::ptrdiff_t>(std::min(count, canned.size()));
        return std::find(canned.begin(), end, card) != end;
    }

    static std::vector<eFeature> Unlocks(const Level& level) { return level._pCompleteUnlocks(); }

    // Declared before _levels, so it is built first and destroyed last: the level pointers are
    // released while the engine still exists.
    engine::Engine _engine;
    std::vector<std::shared_ptr<const Level>> _levels;
};

bool Contains(const std::vector<eFeature>& features, eFeature feature) {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

}  // namespace

TEST_F(LevelDataSetTests, EveryLevelThatTheMapImpliesExistsWithAUniqueName) {
    // Level numbers start at 0, so a highest level of 40, say, needs 41 levels.
    ASSERT_EQ(GameData::GetLevelCount(), GameData::_pHighestLevel() + 1);
    std::set<std::string> names;
    // insert reports false for a name already in the set, which is how a duplicate is found.
    for (const auto& level : _levels) EXPECT_TRUE(names.insert(level->_pName()).second) << level->_pName();
}

TEST_F(LevelDataSetTests, EveryLevelHasOneToThreeObjectivesWithTargets) {
    // Collects the kinds across all levels, so the last check fails when some objective kind is
    // never asked for anywhere.
    std::set<eLevelObjective> used;
    for (const auto& level : _levels) {
        EXPECT_GE(level->_pObjectives().size(), 1u) << level->_pName();
        EXPECT_LE(level->_pObjectives().size(), 3u) << level->_pName();
        for (const Level::LevelObjective& objective : level->_pObjectives()) {
            EXPECT_GT(objective._pCount(), 0u) << level->_pName();
            EXPECT_NE(GameData::GetObjective(objective._pOjectiveType()), nullptr) << level->_pName();
            used.insert(objective._pOjectiveType());
        }
    }
    EXPECT_EQ(used.size(), engine::EnumNameTable<eLevelObjective>().size() - 1);  // every kind but NONE
}

TEST_F(LevelDataSetTests, RoundSettingsStayWithinWhatTheRoundCanPlay) {
    for (const auto& level : _levels) {
        const Level& l = *level;
        SCOPED_TRACE(l._pName());
        EXPECT_GE(l._pConveyorHandsPerLevel(), 1);
        EXPECT_GE(l._pNumberOfHands(), 1);
        // Three is also the limit of the rack format as tested below, whose slots run from '0' to
        // '2'.
        EXPECT_LE(l._pNumberOfHands(), 3);
        EXPECT_GT(l._pConveyorBaseSpeed(), 0);
        EXPECT_EQ(l._pStarScores().size(), 3u);
        for (int count : {l._pGemsPerDeck(), l._pBombsPerDeck(), l._pDynamitePerDeck(), l._pBlindsPerDeck(),
                          l._pBlockersPerDeck(), l._pJokersPerDeck(), l._pMovesLimit()}) {
            EXPECT_GE(count, 0);
        }
        // From here on a setting is checked only when the hazard it belongs to is switched on; a
        // level without bombs may leave the bomb counter at 0.
        if (l._pBombsPerDeck() > 0) {
            EXPECT_GT(l._pBombCounter(), 0);
        }
        if (l._pDynamitePerDeck() > 0) {
            EXPECT_GT(l._pDynamiteCounter(), 0);
        }
        // Blockers and jokers share one life setting, so either of them makes it necessary, and it
        // must be at least 2.
        if (l._pBlockersPerDeck() > 0 || l._pJokersPerDeck() > 0) {
            EXPECT_GT(l._pBlockerLife(), 1);
        }
        // Zero means no UFO and passes, but 1 is refused.
        if (l._pUfoMoves() > 0) {
            EXPECT_GE(l._pUfoMoves(), 2);
        }
        if (l._pBubbleMoves() > 0) {
            EXPECT_GE(l._pBubbleHold(), 1);
        }
        if (l._pFireMoves() > 0) {
            EXPECT_GT(l._pFireLife(), 0);
        }
        if (l._pShuffleMoves() > 0) {
            EXPECT_LT(l._pFairyMoves(), l._pShuffleMoves());
        }
        // The hold must be shorter than the interval: with 5 avalanche moves a hold of 1 to 4
        // passes and 5 fails.
        if (l._pAvalancheMoves() > 0) {
            EXPECT_GE(l._pAvalancheHold(), 1);
            EXPECT_LT(l._pAvalancheHold(), l._pAvalancheMoves());
        }
    }
}

TEST_F(LevelDataSetTests, EveryHazardAndSpecialCardIsUsedSomewhere) {
    std::map<std::string, int> levelsWith;
    for (const auto& level : _levels) {
        const Level& l = *level;
        // Adding the bool counts 1 or 0, and operator[] creates the entry even when 0 is added. A
        // kind that no level uses therefore stays in the map with a count of 0 and fails in the
        // loop below.
        levelsWith["blockers"] += l._pBlockersPerDeck() > 0;
        levelsWith["bombs"] += l._pBombsPerDeck() > 0;
        levelsWith["dynamite"] += l._pDynamitePerDeck() > 0;
        levelsWith["jokers"] += l._pJokersPerDeck() > 0;
        levelsWith["bonus moves"] += !l._pBonusMoves().empty();
        levelsWith["vines"] += l._pVineMoves() > 0;
        levelsWith["ufo"] += l._pUfoMoves() > 0;
        levelsWith["bubbles"] += l._pBubbleMoves() > 0;
        levelsWith["fire"] += l._pFireMoves() > 0;
        levelsWith["fairy"] += l._pShuffleMoves() > 0;
        levelsWith["avalanche"] += l._pAvalancheMoves() > 0;
        levelsWith["time limit"] += l._pHasTimeLimit();
        levelsWith["moves limit"] += l._pHasMovesLimit();
        levelsWith["full deck"] += !l._pFullDeck().empty();
    }
    for (const auto& [kind, count] : levelsWith) EXPECT_GT(count, 0) << kind;
}

TEST_F(LevelDataSetTests, DeckStringsNameOnlyCardsTheDeckHolds) {
    for (const auto& level : _levels) {
        const Level& l = *level;
        SCOPED_TRACE(l._pName());
        const std::vector<std::string> full = Codes(l._pFullDeck());
        // A string with cards has one more card than separators, so "2H-3H-4H" has two separators
        // and must parse to three codes. An empty string must give none. A code lost in parsing
        // shows up as a difference here.
        EXPECT_EQ(full.size(),
                  std::count(l._pFullDeck().begin(), l._pFullDeck().end(), '-') + (full.empty() ? 0u : 1u));
        const std::vector<std::string> canned = Codes(l._pCannedDeck());
        for (const std::string& card : canned) {
            // A level without its own full deck has nothing to compare with, so its canned cards
            // are not checked for membership.
            if (!full.empty()) {
                EXPECT_NE(std::find(full.begin(), full.end(), card), full.end()) << card;
            }
        }
        for (int hand = 0; hand < l._pNumberOfHands(); ++hand) {
            for (const std::string& card : RackOfSlot(l, static_cast<char>('0' + hand))) {
                // A card dealt to a slot at the start must not also come from the canned deck, or
                // it would appear twice.
                EXPECT_EQ(std::find(canned.begin(), canned.end(), card), canned.end()) << card;
            }
        }
        size_t racked = 0;
        for (char slot = '0'; slot <= '2'; ++slot) racked += RackOfSlot(l, slot).size();
        // Counts pieces against the cards found for the three slots, so a piece with a wrong
        // length or a slot digit outside '0' to '2' makes the sums differ.
        EXPECT_EQ(racked, l._pRack().empty() ? 0u : std::count(l._pRack().begin(), l._pRack().end(), '-') + 1u);
        // Slots the level doesn't show must have no rack cards. With two hands only '2' is
        // checked; with three the loop doesn't run.
        for (char slot = static_cast<char>('0' + l._pNumberOfHands()); slot <= '2'; ++slot) {
            EXPECT_TRUE(RackOfSlot(l, slot).empty());
        }
    }
}

// A deck that the shown slots can take whole without every one of them full can leave all its cards in
// them with no hand to claim and no dead hand to end the round: nothing rides the belt to the saw, and a
// round without a time limit never ends. A level's own deck therefore holds at least as many cards as its
// slots, so that with every card in the slots each slot is full: a hand to claim, or a dead hand.
TEST_F(LevelDataSetTests, ALevelsOwnDeckFillsItsSlots) {
    for (const auto& level : _levels) {
        const Level& l = *level;
        if (l._pFullDeck().empty()) continue;
        // With three slots of five the deck needs 15 cards; 14 could leave one slot at four with
        // nothing left to deal.
        EXPECT_GE(Codes(l._pFullDeck()).size(), static_cast<size_t>(l._pNumberOfHands() * HandHolder::MAX_CARDS))
            << l._pName() << ": " << l._pFullDeck();
    }
}

TEST_F(LevelDataSetTests, EveryFeatureIsUnlockedByALevelAndTheBoostsNameTheirFeatures) {
    std::set<eFeature> unlocked;
    for (const auto& level : _levels) {
        for (const eFeature feature : level->_pCompleteUnlocks()) {
            EXPECT_TRUE(engine::EnumIsDefined(feature));
            unlocked.insert(feature);
        }
    }
    EXPECT_EQ(unlocked.size(), engine::EnumNameTable<eFeature>().size() - 1);  // every feature but NONE
    // Vectors compare element by element, so the order of the permissions is fixed here as well as
    // their content.
    EXPECT_EQ(GameData::_pInstance()->_pBoostPermissions(),
              (std::vector<eFeature>{eFeature::BOOST_FREEZE, eFeature::BOOST_FRENZY, eFeature::BOOST_NUKE,
                                     eFeature::BOOST_ROCKET}));
}

TEST_F(LevelDataSetTests, EveryFeatureEntryNamesAnExistingLevel) {
    const RemoteConfigFacade& config = *RemoteConfigFacade::_pInstance();
    std::set<std::string> names;
    // Works on the raw configuration sections rather than on the loaded levels, matching a
    // feature's UnlockLevel text exactly against the level names.
    for (const auto& level : config.GetConfigDataSection("Levels")->Elements()) {
        names.insert(BraskEngine::Extensions::TryGetString(level, "Name"));
    }
    for (const auto& feature : config.GetConfigDataSection("Features")->Elements()) {
        const std::string unlockLevel = BraskEngine::Extensions::TryGetString(feature, "UnlockLevel");
        EXPECT_EQ(names.count(unlockLevel), 1u) << unlockLevel;
    }
}

TEST_F(LevelDataSetTests, TheZonesRiseInSpeedAndFaceDownCards) {
    const int perZone = GameData::_pLevelsPerZone();
    float previousSpeed = 0;
    // Starts below zero so that the first zone may have no face-down cards at all and still count
    // as a rise.
    int previousBlinds = -1;
    for (int zone = 0; zone < GameData::_pNumberOfZones(); ++zone) {
        float speed = 0;
        int blinds = 0;
        // Zones cover levels from 1 up, and the tutorial levels are left out of the first. With 20
        // levels per zone and a first real level of 14, say, zone 0 covers 14 to 20 and zone 1
        // covers 21 to 40.
        const int first = std::max(zone * perZone + 1, GameData::_pFirstRealLevel());
        for (int level = first; level <= (zone + 1) * perZone; ++level) {
            // Each level adds its share of the zone's mean speed; the divisor is the number of
            // levels in the range, 7 for 14 to 20. Speed is compared by mean but face-down cards
            // by the zone's maximum, so single levels may dip without failing.
            speed += At(level)._pConveyorBaseSpeed() / static_cast<float>((zone + 1) * perZone - first + 1);
            blinds = std::max(blinds, At(level)._pBlindsPerDeck());
        }
        EXPECT_GT(speed, previousSpeed) << zone;
        EXPECT_GT(blinds, previousBlinds) << zone;
        previousSpeed = speed;
        previousBlinds = blinds;
    }
}

TEST_F(LevelDataSetTests, TheFeaturePlanUnlocksWhatTheTutorialLessonsUse) {
    for (eFeature feature : {eFeature::SCORE_MULTIPLIER, eFeature::POWER_UPS, eFeature::BOOST_FRENZY}) {
        EXPECT_TRUE(Contains(Unlocks(At(6)), feature)) << engine::EnumName(feature);
    }
    EXPECT_TRUE(Contains(Unlocks(At(7)), eFeature::ENDLEVEL_COLLECTIONS));
    for (eFeature feature :
         {eFeature::SCREEN_MAP, eFeature::UPGRADES, eFeature::LEVEL_SELECT, eFeature::BOOST_ROCKET}) {
        EXPECT_TRUE(Contains(Unlocks(At(8)), feature)) << engine::EnumName(feature);
    }
    EXPECT_TRUE(Contains(Unlocks(At(11)), eFeature::EVENTS));
    // Popups and the daily bonus come after the tutorial's map lessons.
    for (int level = 1; level <= 13; ++level) EXPECT_FALSE(Contains(Unlocks(At(level)), eFeature::DAILY_BONUS));
}

TEST_F(LevelDataSetTests, TheAcademyLevelsDealTheCardsOfTheirLessons) {
    for (int level = 1; level < GameData::_pFirstRealLevel(); ++level) EXPECT_TRUE(At(level)._pIsTutorial()) << level;
    for (int level = GameData::_pFirstRealLevel(); level < GameData::GetLevelCount(); ++level) {
        EXPECT_FALSE(At(level)._pIsTutorial()) << level;
    }
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(At(level)._pBlindsPerDeck(), 0) << level;

    // Level 1, slot 0: a rack card that pairs with 2D; 2D among the first four belt cards, the sevens
    // among the next, two pairs of threes and sixes, then three queens.
    const std::vector<std::string> rack1 = RackOfSlot(At(1), '0');
    // ASSERT, because the next line indexes the first card and must not run on an empty rack.
    ASSERT_EQ(rack1.size(), 1u);
    EXPECT_EQ(rack1[0][0], '2');
    // The windows all count from the start of the deck and so overlap. The ten cards named here
    // and below must lie within the first eleven, which leaves room for just one other card among
    // them.
    EXPECT_TRUE(AmongFirst(At(1), "2D", 4));
    for (const char* card : {"7C", "7H"}) EXPECT_TRUE(AmongFirst(At(1), card, 5)) << card;
    for (const char* card : {"3D", "3S", "6H", "6S"}) EXPECT_TRUE(AmongFirst(At(1), card, 8)) << card;
    for (const char* card : {"QH", "QD", "QC"}) EXPECT_TRUE(AmongFirst(At(1), card, 11)) << card;

    // Levels 4 to 6, slot 1: the lesson card among the first five and the rack forming the hand with it.
    struct Lesson {
        int level;
        std::vector<std::string> admitted;
        eHandType hand;
    };
    // The admitted cards are alternatives: in level 4 either 6H or 3H alone must complete the
    // flush.
    const Lesson lessons[] = {
        {4, {"6H", "3H"}, eHandType::FLUSH}, {5, {"TS"}, eHandType::STRAIGHT}, {6, {"7C"}, eHandType::FULL_HOUSE}};
    for (const Lesson& lesson : lessons) {
        const std::vector<std::string> rack = RackOfSlot(At(lesson.level), '1');
        // Four rack cards plus the one admitted make the five-card hand that is evaluated.
        ASSERT_EQ(rack.size(), 4u) << lesson.level;
        for (const std::string& card : lesson.admitted) {
            EXPECT_TRUE(AmongFirst(At(lesson.level), card, 5)) << lesson.level << " " << card;
            // A fresh copy of the rack per card, so that one admitted card doesn't stay in the
            // hand when the next is tried.
            std::vector<std::string> hand = rack;
            hand.push_back(card);
            EXPECT_EQ(Evaluate(hand), lesson.hand) << lesson.level << " " << card;
        }
    }

    EXPECT_FALSE(RackOfSlot(At(9), '1').empty());
    EXPECT_TRUE(At(10)._pHasTimeLimit());
}

TEST_F(LevelDataSetTests, GameDataHoldsAPictureForEveryZoneAndCard) {
    EXPECT_EQ(GameData::_pCardValueSprites()->size(), 60u);
    EXPECT_EQ(GameData::_pCardSuitSprites()->size(), 4u);
    for (const auto* perZone : {GameData::_pCardBackSprites(), GameData::_pBackgroundSprites(),
                                GameData::_pHandHolderSprites(), GameData::_pHandHolderGlowSprites()}) {
        // EVENT is itself a zone with a picture, so the size is its value plus one. The MAX
        // enumerators below are used as sizes directly.
        EXPECT_EQ(perZone->size(), static_cast<size_t>(GameDefines::eZone::EVENT) + 1);
    }
    EXPECT_EQ(GameData::_pHandHolderShadows()->size(), static_cast<size_t>(GameDefines::eZone::EVENT) + 1);
    EXPECT_EQ(GameData::_pEventBadgeSprites()->size(), static_cast<size_t>(GameDefines::eEventRanking::MAX));
    EXPECT_GE(GameData::_pCardBlockerSprites()->size(), 6u);
    EXPECT_FALSE(GameData::_pJokerSprite()->empty());
    EXPECT_EQ(GameData::_pInstance()->_pBoostCostGems().size(), static_cast<size_t>(GameDefines::eBoost::MAX));
    for (const auto& level : _levels) {
        // A picture is required only where the level shows the popup that needs it.
        if (level->_pShowFeaturePopup()) {
            EXPECT_FALSE(level->_pFeatureSprite().empty()) << level->_pName();
        }
        if (level->_pShowLevelFeaturePopup()) {
            EXPECT_FALSE(level->_pLevelFeatureSprite().empty()) << level->_pName();
        }
    }
}
