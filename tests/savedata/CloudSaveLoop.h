#pragma once

#include <filesystem>

namespace savedata_testing {

// Saves the progress of a signed-in profile through the save-data facade, round after round, until the
// process is killed: the global group and a named group on the device store in `folder`, and the current
// save slot on the platform's cloud save, stood in for by one file per profile and slot in `folder`,
// written atomically. Every round writes every value of every group anew, all derived from the round's
// number, saves all groups, then writes the line "saved <round>" to `outFd`.
//
// It first reads what the last runs left and writes "check <global> <named> <slot> ok", the round each
// group holds, or "check ... bad <group>" when a group holds values of more than one round, or a round
// with values missing; then it goes on from the newest round found. Answers only when something fails.
int RunCloudSaveLoop(const std::filesystem::path& folder, int outFd);

}  // namespace savedata_testing
