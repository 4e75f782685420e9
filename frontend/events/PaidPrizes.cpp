/*
 * Keeps paid event ids as comma-separated text in the save slot, in the order they were added.
 * Each call reads the text again, so nothing cached here can differ from the slot.
 */
#include "frontend/events/PaidPrizes.h"

#include "progress/save/CurrentSaveSlot.h"

#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace PaidPrizes {

std::vector<int32_t> Read() {
    const std::string text = CurrentSaveSlot::GetString(SAVE_KEY, std::string()).value_or("");
    std::vector<int32_t> ids;
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ',');) {
        if (entry.empty()) continue;
        const std::optional<int> id = engine::text::ParseInt32(entry);
        if (!id) {
            engine::Log::Warning(std::string("[PaidPrizes] An entry of ") + SAVE_KEY + " is not an event id");
            continue;
        }
        ids.push_back(*id);
    }
    return ids;
}

bool WasPaid(int32_t eventID) {
    const std::vector<int32_t> ids = Read();
    return std::find(ids.begin(), ids.end(), eventID) != ids.end();
}

void MarkPaid(int32_t eventID) {
    std::vector<int32_t> ids = Read();
    // A repeated id keeps its place and causes no write.
    if (std::find(ids.begin(), ids.end(), eventID) != ids.end()) return;
    ids.push_back(eventID);
    // The oldest ids sit in front: with 201 entries the first one is dropped.
    if (ids.size() > MAX_KEPT) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(MAX_KEPT));
    std::string text;
    // The separator goes before each id but the first, so 7 and 9 give "7,9".
    for (const int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    CurrentSaveSlot::SetString(SAVE_KEY, text);
}

}  // namespace PaidPrizes
