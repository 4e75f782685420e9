/*
 * Checks reading boards, uploading scores, renaming a player and masking names against a seeded
 * service, including one that is slow or stopped. Reads and uploads return at once and their
 * outcome shows in one shared state, so a test makes a call, steps frames until that state
 * settles, then reads the entries or asks the service directly what it stored. The last test
 * covers name escaping alone and boots an engine without a service.
 */
#include "tests/progress/WebClientTestSupport.h"

#include "progress/services/BadWordFilter.h"

#include "engine/core/Event.h"
#include "engine/ui/widgets/Text.h"

using eLeaderboardState = ControllerLeaderboards::eLeaderboardState;

namespace {

constexpr const char* BOARD_SEED = R"({"boards": [
  {"name": "level_1", "scores": [{"username": "p7|Top", "score": 900}, {"username": "p1|Ann", "score": 500},
                                 {"username": "p8|Rude", "score": 100}]},
  {"name": "level_2", "scores": [{"username": "p7|Top", "score": 50}]}]})";

bool Read() {
    return ControllerLeaderboards::_pState() == eLeaderboardState::SUCCESS ||
           ControllerLeaderboards::_pState() == eLeaderboardState::ERROR;
}

// An empty slot prints as "-"; the controller's list keeps ten slots even when the board has fewer
// scores.
std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& entry : *ControllerLeaderboards::_pLeaderboardEntries())
        rows.push_back(
            entry ? entry->_name + " " + std::to_string(entry->_position) + " " + std::to_string(entry->_score) : "-");
    return rows;
}

// A filter that flags names holding "Rude", answering one frame... at once, but only when asked.
class WordListFilter final : public BadWordFilter::IFilter {
public:
    void CheckBadWords(const std::string& text) override {
        asked.push_back(text);
        pending = text;
    }
    void Add_pOnAnswer(BadWordFilter::DAnswer answer) override { _answers.Subscribe(std::move(answer)); }
    void Remove_pOnAnswer(const BadWordFilter::DAnswer& answer) override { _answers.Unsubscribe(answer); }
    void Answer() {
        if (pending.empty()) return;
        // Emptied before the event is raised, so a name that a subscriber asks about while
        // handling the answer stays pending for the next call.
        const std::string text = std::exchange(pending, {});
        _answers.Raise(text, text.find("Rude") != std::string::npos);
    }

    std::vector<std::string> asked;
    std::string pending;

private:
    engine::Event<const std::string&, bool> _answers;
};

}  // namespace

// One controller reads the boards in turn, so rows left over from the board before would show. A
// board without the player gives rank -1 and score 0, and level_3, which the seed lacks, is a
// success with ten empty rows.
TEST_F(WebClientTest, BoardsWithAndWithoutThePlayer) {
    StartService(BOARD_SEED);
    StartGame();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    const struct {
        const char* board;
        int rank;
        uint64_t score;
        std::vector<std::string> rows;
    } cases[] = {
        {"level_1", 2, 500, {"p7|Top 1 900", "p1|Ann 2 500", "p8|Rude 3 100", "-", "-", "-", "-", "-", "-", "-"}},
        {"level_2", -1, 0, {"p7|Top 1 50", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"level_3", -1, 0, {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(ControllerLeaderboards::_pReadyToRead());
        boards->GetScores(c.board, "p1|Ann");
        EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::READ_SCORES);
        EXPECT_FALSE(ControllerLeaderboards::_pReadyToRead());
        ASSERT_TRUE(StepUntil(Read));
        EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::SUCCESS);
        EXPECT_EQ(ControllerLeaderboards::_pPlayerBestRank(), c.rank);
        EXPECT_EQ(ControllerLeaderboards::_pPlayerBestScore(), c.score);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_TRUE(boards->FilterNames()) << "without a bad-word filter the names show as they are";
    }
}

TEST_F(WebClientTest, ScoresAndNamesReachTheService) {
    StartService(BOARD_SEED);
    StartGame();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    boards->UploadScore("level_2", "p1|Ann", 70, false);
    EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::WRITE_SCORE);
    // With true as the last argument scores add up on the service: 30 and 12 are read back below
    // as 42.
    boards->UploadScore("event_5", "p1|Ann", 30, true);
    boards->UploadScore("event_5", "p1|Ann", 12, true);
    ASSERT_TRUE(StepUntil([] { return ControllerLeaderboards::_pState() == eLeaderboardState::SUCCESS; }));
    StepGameSeconds(1, 0.1);
    // The id before the bar stays p1, and the scores move to the new name with it: p1|Bea then
    // holds the 70 and the 42.
    ControllerCollections::_pUserName("Bea");
    boards->UpdateUser("p1|Bea");
    EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::SUCCESS) << "an update leaves the state at first";
    // The state already says SUCCESS from the uploads, so the service itself has to tell when the
    // new name has arrived.
    ASSERT_TRUE(StepUntil(
        [&] { return Ask("command=getLeaderboard&start=0&leaderboard=level_2").find("p1|Bea") != std::string::npos; }));
    EXPECT_EQ(Ask("command=getLeaderboard&start=0&leaderboard=level_2"),
              R"({"scores":[{"p":"1","s":"70","u":"p1|Bea"},{"p":"2","s":"50","u":"p7|Top"}]})");
    EXPECT_EQ(Ask("command=getLeaderboard&username=p1|Bea&leaderboard=event_5"),
              R"({"scores":[{"p":"1","s":"42","u":"p1|Bea"}]})");
}

TEST_F(WebClientTest, TheServiceDownOrTooSlowEndsInError) {
    StartService(BOARD_SEED, {"--delay", "getLeaderboard=11000"});
    StartGame();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    const auto start = std::chrono::steady_clock::now();
    boards->GetScores("level_1", "p1|Ann");
    ASSERT_TRUE(StepUntil(Read, 30));
    EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::ERROR);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(9)) << "the 10-second time-out";
    EXPECT_TRUE(ControllerLeaderboards::_pReadyToRead()) << "a screen may ask again";
    EXPECT_EQ(ControllerLeaderboards::_pNumberOfEntries(), 0);

    StopService();
    boards->UploadScore("level_1", "p1|Ann", 5, false);
    // UploadScore() moves the state to WRITE_SCORE at once, so this ERROR belongs to the upload
    // and not to the read before it.
    ASSERT_TRUE(StepUntil([] { return ControllerLeaderboards::_pState() == eLeaderboardState::ERROR; }));
    boards->GetScores("level_1", "p1|Ann");
    ASSERT_TRUE(StepUntil(Read));
    EXPECT_EQ(ControllerLeaderboards::_pState(), eLeaderboardState::ERROR);
}

TEST_F(WebClientTest, NamesThatCannotTravelAreNotSent) {
    StartService(BOARD_SEED);
    StartGame();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    engine::LogCapture log;
    // An & or = would split the query apart, and the third name ends in the UTF-8 bytes of U+FFFF.
    // The encryption message is expected once for the three names together.
    for (const char* user : {"p1|A&B", "p1|A=B", "p1|\xEF\xBF\xBF"}) {
        boards->UploadScore("level_1", user, 5, false);
        ASSERT_TRUE(StepUntil([] { return ControllerLeaderboards::_pState() == eLeaderboardState::ERROR; })) << user;
    }
    EXPECT_EQ(log.CountContaining("[BasicEncryption] Can not scramble a text of"), 1u);
    for (const std::string& query : Queries()) EXPECT_EQ(query.find("saveScore"), std::string::npos) << query;
}

TEST_F(WebClientTest, FlaggedNamesAreMaskedOneRowAtATime) {
    StartService(BOARD_SEED);
    WordListFilter filter;
    BadWordFilter::Install(&filter);
    StartGame();
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    boards->GetScores("level_1", "p1|Ann");
    ASSERT_TRUE(StepUntil(Read));
    boards->InitFilterNames();
    // FilterNames() returns false while names are outstanding; each pass answers the pending one,
    // and the limit of 20 stops a run that would not finish.
    int steps = 0;
    while (!boards->FilterNames() && steps++ < 20) filter.Answer();
    // The filter gets the part after the bar, so the mask leaves the id in place, and empty rows
    // are not asked about.
    EXPECT_EQ(filter.asked, (std::vector<std::string>{"Top", "Ann", "Rude"}));
    EXPECT_EQ(Rows()[0], "p7|Top 1 900");
    EXPECT_EQ(Rows()[2], "p8|******** 3 100");
    // The filter is a local object, so the game that uses it goes first and the installed pointer
    // is cleared before the scope ends.
    _engine.reset();
    BadWordFilter::Install(nullptr);
}

TEST(ControllerLeaderboardsNames, BoardNamesNeverOpenRichTextTags) {
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("Name", true);
    auto* text = object.AddComponent<engine::Text>();
    text->SetRichText(true);
    // The closing noparse tag would break out of a noparse wrapper, so wrapping the name in one
    // would not be enough.
    const std::string hostile = R"(<link="https://evil.example">Win</link><size=300>Big</noparse>)";
    text->SetText(hostile);
    ASSERT_EQ(text->GetLinks().size(), 1u) << "unescaped, the name would carry a link";
    text->SetText(ControllerLeaderboards::RichTextSafe(hostile));
    EXPECT_TRUE(text->GetLinks().empty());
    EXPECT_EQ(ControllerLeaderboards::RichTextSafe("p1|Ann"), "p1|Ann");
}
