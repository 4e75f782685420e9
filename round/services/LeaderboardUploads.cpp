/*
 * Forwards scores and user updates to two receivers kept in one shared object. Each call tests
 * only its own receiver and drops the data if that is empty; nothing is queued for a later
 * install.
 */
#include "round/services/LeaderboardUploads.h"

#include <utility>

namespace {

struct Receivers {
    LeaderboardUploads::DUploadScore uploadScore;
    LeaderboardUploads::DUpdateUser updateUser;
};

Receivers& Installed() {
    // Built on first use, so an install made during static initialisation still finds it ready.
    static Receivers receivers;
    return receivers;
}

}  // namespace

void LeaderboardUploads::UploadScore(const std::string& leaderboardID, const std::string& userID, uint64_t score,
                                     bool cumulativeScore) {
    const DUploadScore& receiver = Installed().uploadScore;
    if (receiver) receiver(leaderboardID, userID, score, cumulativeScore);
}

void LeaderboardUploads::UpdateUser(const std::string& userID) {
    const DUpdateUser& receiver = Installed().updateUser;
    if (receiver) receiver(userID);
}

void LeaderboardUploads::InstallReceivers(DUploadScore uploadScore, DUpdateUser updateUser) {
    Installed() = {std::move(uploadScore), std::move(updateUser)};
}
