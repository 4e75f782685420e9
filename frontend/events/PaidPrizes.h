#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The events whose prize this player has been paid, kept in the current save slot, so that a prize the web
// service offers again (a claim it never recorded, a restart before it did) is not paid twice.
namespace PaidPrizes {

inline constexpr const char* SAVE_KEY = "EPP_PAID";
// The most recent ids kept; events are removed from the service some days after they end.
inline constexpr size_t MAX_KEPT = 200;

bool WasPaid(int32_t eventID);
void MarkPaid(int32_t eventID);
// The ids in the slot; an entry that does not read as a number is left out, with a warning.
std::vector<int32_t> Read();

}  // namespace PaidPrizes
