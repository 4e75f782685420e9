#pragma once

#include "progress/leaderboards/LeaderboardEntry.h"
#include "progress/webapi/WebApi.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's leaderboards on its web service: reads the player's own row and then the top ten rows of a
// board, submits scores and tells the service the player's current name. Before the screens show the top
// rows, names flagged by the bad-word filter are masked one row per frame (FilterNames). Reads, uploads and
// user updates run independently; whichever ends last sets the state. Nothing is retried here.
//   if (ControllerLeaderboards::_pReadyToRead()) controller->GetScores("level_3", profileName);
class ControllerLeaderboards : public engine::Component {
    ENGINE_TYPE(ControllerLeaderboards, engine::Component)

public:
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerLeaderboards - ";
    static constexpr double _timeOut = 10;
    static constexpr int MAX_ENTRIES = 10;
    static constexpr const char* MASK = "********";

    enum class eLeaderboardState {
        INVALID = -1,
        IDLE = 0,
        READ_SCORES = 1,
        WRITE_SCORE = 2,
        UPDATE_USER = 3,
        ERROR = 4,
        SUCCESS = 5
    };
    using Entries = std::array<std::optional<LeaderboardEntry>, MAX_ENTRIES>;

    static ControllerLeaderboards* _pInstance() { return _instance.Get(); }
    static const Entries* _pLeaderboardEntries();
    static int32_t _pNumberOfEntries();
    static eLeaderboardState _pState();
    static int32_t _pPlayerBestRank();
    static uint64_t _pPlayerBestScore();
    // The state is IDLE, ERROR or SUCCESS.
    static bool _pReadyToRead();

    void GetScores(const std::string& leaderboardID, const std::string& userID);
    void UploadScore(const std::string& leaderboardID, const std::string& userID, uint64_t score, bool cumulativeScore);
    void UpdateUser(const std::string& userID);
    void InitFilterNames();
    // One step of the name masking; true when it is over.
    bool FilterNames();

    // The text with every "<" kept from starting a rich-text tag, for showing a name from a board.
    static std::string RichTextSafe(std::string_view text);

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;

private:
    struct Read {
        std::string leaderboardID;
        std::string userID;
        std::shared_ptr<WebApi::Request> request;
        bool topList = false;
    };

    void OnPlayerRow(Read& read);
    void OnTopList(const Read& read);
    void ReadPlayerRow(const std::string& body, const std::string& userID);
    void ReadTopList(const std::string& body);
    void OnFilterAnswer(const std::string& text, bool containsBadWord);

    inline static engine::Ref<ControllerLeaderboards> _instance;

    eLeaderboardState _state = eLeaderboardState::IDLE;
    int32_t _playerBestRank = -1;
    uint64_t _playerBestScore = 0;
    Entries _leaderboardEntries;
    int32_t _numberOfEntries = 0;
    int32_t _filterIndex = 0;
    bool _filterWaitAsyncResult = false;

    std::vector<Read> _reads;
    // Score uploads and user updates: their outcome is the state.
    std::vector<std::shared_ptr<WebApi::Request>> _writes;
};
