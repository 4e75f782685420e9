#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <string>

// What the game flow sends to the leaderboards client: a score for a board (added to the stored one when
// cumulativeScore is set) and the player's current name, each for the player's unique leaderboard profile
// name. Nothing is sent until the leaderboards client installs its receivers at start-up.
//   LeaderboardUploads::UploadScore("badges_1", profileName, badgeScore, false);
//   LeaderboardUploads::UpdateUser(profileName);
class LeaderboardUploads {
public:
    using DUploadScore = engine::Delegate<void(const std::string& leaderboardID, const std::string& userID,
                                               uint64_t score, bool cumulativeScore)>;
    using DUpdateUser = engine::Delegate<void(const std::string& userID)>;

    LeaderboardUploads() = delete;

    static void UploadScore(const std::string& leaderboardID, const std::string& userID, uint64_t score,
                            bool cumulativeScore);
    static void UpdateUser(const std::string& userID);

    // Empty receivers send nothing again.
    static void InstallReceivers(DUploadScore uploadScore, DUpdateUser updateUser);
};
