/*
 * Plays through daily bonus claims on a clock that the tests set by hand. At moves the time and
 * runs one frame, in which the controller works out whether a claim is allowed; TryClaim then
 * claims only if it is. The number of claims and the next claim time are kept in the save slot,
 * and the tests check them there after claiming or write them there before SessionStart reads them
 * in.
 */
#include "progress/dailybonus/ControllerDailyBonus.h"

#include "progress/save/CurrentSaveSlot.h"
#include "tests/progress/ProgressTestSupport.h"

#include "framework/services/GameClock.h"

#include "engine/core/Objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using BraskEngine::GameClock;

namespace {

engine::DateTime Utc(int day, int hour, int minute = 0, int second = 0) {
    return {2026, 5, day, hour, minute, second, engine::DateTimeKind::Utc};
}

// The map's claim: only while a claim is allowed.
struct Claimed {
    bool claimed = false;
    uint64_t coins = 0, gems = 0;
};

}  // namespace

// The game's clock stands still at the time a test sets; each step is a frame at that time.
class DailyBonusTests : public ProgressTests {
protected:
    DailyBonusTests() {
        // The source captures the fixture and is asked for the time on demand, so a change to _now
        // takes effect at once.
        GameClock::InstallSource([this] { return _now; });
    }
    // Removes the source before _now is destroyed; left installed, it would read a fixture that no
    // longer exists.
    ~DailyBonusTests() override { GameClock::InstallSource({}); }

    void At(engine::DateTime now) {
        _now = now;
        // _pCanClaim keeps its last answer until a frame has run, so changing the time alone would
        // not be enough.
        Engine().Step();
    }
    Claimed TryClaim() {
        Claimed result;
        if (!ControllerDailyBonus::_pCanClaim()) return result;
        result.claimed = true;
        ControllerDailyBonus::_pInstance()->Claim(result.coins, result.gems);
        return result;
    }
    // Answers -1 while no streak has been saved, which cannot be mistaken for a streak of 0.
    static int SavedStreak() { return CurrentSaveSlot::GetInt(ControllerDailyBonus::KEY_NUMBER_OF_CLAIMS, -1); }

    engine::DateTime _now = Utc(1, 0);
};

TEST_F(DailyBonusTests, ClaimDatesWalkTheRewardTableAndAMissedDayStartsItAgain) {
    struct Row {
        const char* when;
        engine::DateTime now;
        bool claimed;
        uint64_t coins, gems;
        int streakAfter;
        engine::DateTime nextClaim;
    };
    // A fresh profile; the default tables pay 1000, 1500, 2000, ... coins and 5, 7, 10, ... gems.
    const Row rows[] = {
        {"first claim of the profile", Utc(1, 18), true, 1000, 5, 0, Utc(2, 0)},
        {"same day", Utc(1, 23, 30), false, 0, 0, 0, Utc(2, 0)},
        {"midnight itself", Utc(2, 0), false, 0, 0, 0, Utc(2, 0)},
        {"next day, just after midnight: step 0 again", Utc(2, 0, 0, 1), true, 1000, 5, 1, Utc(3, 0)},
        {"next day", Utc(3, 10), true, 1500, 7, 2, Utc(4, 0)},
        {"a day missed: pays the streak's step, then starts again", Utc(5, 9), true, 2000, 10, 0, Utc(6, 0)},
        {"next day after the reset", Utc(6, 12), true, 1000, 5, 1, Utc(7, 0)},
        {"clock set back a day", Utc(5, 12), false, 0, 0, 1, Utc(7, 0)},
        {"clock back to the day after", Utc(7, 8), true, 1500, 7, 2, Utc(8, 0)},
        {"claim at 23:59", Utc(8, 23, 59), true, 2000, 10, 3, Utc(9, 0)},
        {"a minute later", Utc(9, 0, 0, 1), true, 2500, 15, 4, Utc(10, 0)},
    };
    // The rows form one history, each starting from the state the last one left, so their order
    // matters. The claim of day 3 leaves streak 2 with day 4 next; claiming on day 5 still pays
    // step 2, 2000 coins and 10 gems, but saves streak 0. The very first claim counts as late in
    // the same way, so it also leaves 0 and day 2 pays step 0 again. A refused claim changes
    // nothing.
    Start();
    for (const Row& row : rows) {
        At(row.now);
        const Claimed claim = TryClaim();
        EXPECT_EQ(claim.claimed, row.claimed) << row.when;
        EXPECT_EQ(claim.coins, row.coins) << row.when;
        EXPECT_EQ(claim.gems, row.gems) << row.when;
        EXPECT_EQ(SavedStreak(), row.streakAfter) << row.when;
        EXPECT_EQ(CurrentSaveSlot::GetDateTime(ControllerDailyBonus::KEY_NEXT_CLAIM_TIME, {}), row.nextClaim)
            << row.when;
    }
}

TEST_F(DailyBonusTests, TheStreakWrapsAfterTheLastStep) {
    Start();
    CurrentSaveSlot::SetInt(ControllerDailyBonus::KEY_NUMBER_OF_CLAIMS, 6);
    // Makes the claim on day 10 punctual, so the streak goes on instead of starting again.
    CurrentSaveSlot::SetDateTime(ControllerDailyBonus::KEY_NEXT_CLAIM_TIME, Utc(10, 0));
    ControllerDailyBonus::_pInstance()->SessionStart();
    At(Utc(10, 7));
    EXPECT_EQ(TryClaim().coins, 5000u);
    At(Utc(11, 7));
    const Claimed wrapped = TryClaim();
    EXPECT_EQ(wrapped.coins, 1000u);
    EXPECT_EQ(wrapped.gems, 5u);
    // The saved streak keeps counting and only the step wraps: streak 6 pays the seventh and last
    // step, 5000 coins, and streak 7 pays step 7 % 7 = 0.
    EXPECT_EQ(SavedStreak(), 8);
}

TEST_F(DailyBonusTests, TheTimeUntilTheNextClaimCountsDownToTheComingMidnight) {
    Start();
    EXPECT_FALSE(ControllerDailyBonus::_pCanClaim()) << "false until the first frame";
    At(Utc(1, 18));
    // Negative because the next claim time already lies in the past, which is when a claim is due.
    EXPECT_LT(ControllerDailyBonus::_pGetTimeUntilNextClaim(), engine::TimeSpan::Zero());
    TryClaim();
    // From 18:00 to midnight is 6 hours. The time left follows the claim at once, while the flag
    // checked next still holds the last frame's answer.
    EXPECT_EQ(ControllerDailyBonus::_pGetTimeUntilNextClaim(), engine::TimeSpan::FromHours(6));
    EXPECT_TRUE(ControllerDailyBonus::_pCanClaim()) << "worked out at the next frame";
    At(Utc(1, 19));
    EXPECT_FALSE(ControllerDailyBonus::_pCanClaim());

    ControllerDailyBonus::ResetAll();
    // The default differs from MinValue, so this proves that the reset wrote the key and did not
    // merely remove it.
    EXPECT_EQ(CurrentSaveSlot::GetDateTime(ControllerDailyBonus::KEY_NEXT_CLAIM_TIME, Utc(1, 1)),
              engine::DateTime::MinValue());
    At(Utc(1, 20));
    EXPECT_TRUE(ControllerDailyBonus::_pCanClaim());

    engine::Destroy(&ControllerDailyBonus::_pInstance()->GetGameObject());
    // Destruction is completed by the step; after that the static functions answer their neutral
    // values, false and zero.
    Engine().Step();
    EXPECT_FALSE(ControllerDailyBonus::_pCanClaim());
    EXPECT_EQ(ControllerDailyBonus::_pGetTimeUntilNextClaim(), engine::TimeSpan::Zero());
}

TEST_F(DailyBonusTests, WithoutDesignDataAClaimPaysNothingAndANegativeSavedStreakIsRefused) {
    Start();
    CurrentSaveSlot::SetInt(ControllerDailyBonus::KEY_NUMBER_OF_CLAIMS, -4);
    ControllerDailyBonus::_pInstance()->SessionStart();
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerDailyBonus - The saved value of CDB_NOC is negative; read as 0"),
              1u);
    engine::Destroy(&GameData::_pInstance()->GetGameObject());
    // This step also completes the removal of the design data, so the claim below finds no reward
    // tables.
    At(Utc(3, 9));
    const Claimed claim = TryClaim();
    EXPECT_TRUE(claim.claimed);
    EXPECT_EQ(claim.coins, 0u);
    EXPECT_EQ(claim.gems, 0u);
    // The claim is accepted although it pays nothing, and it counts as late because no claim time
    // was saved, so the streak is 0.
    EXPECT_EQ(SavedStreak(), 0);
}
