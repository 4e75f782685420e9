/*
 * Forwards leaderboard queries to the Java SDK and converts what comes back. A request picks a
 * callback proxy by the shape of its answer: a page of entries, a single entry or a board's info.
 * The proxy calls the matching converter here, which first fills a transfer model, whose fields
 * can be none where Java gave null, and then lets ToPublic make the result that completes the
 * task. The converters read a payload only when the status is Ok.
 */
#include "platform/android/KavenorAndroidLeaderboardsApi.h"

#include "platform/android/JavaAnswer.h"
#include "platform/sdk/KvLog.h"

namespace Kavenor {

using engine::JavaBridge;
using engine::JavaObject;
namespace Transfer = SerializableLeaderboardsModels;

namespace {

// The converter's name is used only to mark the log line. The number is cast unchecked, so an
// unknown status is kept as it is; since it does not equal Ok, the converters treat it like a
// failure and read no payload.
LeaderboardStatus ReadStatus(const JavaObject& result, std::string_view converter) {
    const auto status = static_cast<LeaderboardStatus>(JavaBridge::GetInt(result, "status"));
    KvLog::Log(std::string(converter) + " status: " + KvLog::NameOrNumber(status));
    return status;
}

}  // namespace

// The page queries share one proxy type, so their answers are read in the same way. The braces
// around maxEntries pick the 32-bit type for the Java argument and would refuse a narrowing
// conversion at compile time.
Task<LeaderboardEntriesResult> KavenorAndroidLeaderboardsApi::GetTopEntries(const std::string& leaderboardName,
                                                                            int maxEntries) {
    KvLog::Log("GetTopEntries leaderboard: " + leaderboardName + ", maxEntries: " + std::to_string(maxEntries));
    return RequestWithCallback<LeaderboardEntriesResult, KavenorAndroidLeaderboardEntriesCallback>(
        _kvgSdk, "getTopEntries", {leaderboardName, int32_t{maxEntries}});
}

Task<LeaderboardEntriesResult> KavenorAndroidLeaderboardsApi::GetMoreEntries(const std::string& leaderboardName,
                                                                             int maxEntries, const std::string& cursor,
                                                                             FetchDirection direction) {
    KvLog::Log("GetMoreEntries leaderboard: " + leaderboardName + ", maxEntries: " + std::to_string(maxEntries) +
               ", cursor: " + cursor + ", direction: " + (direction == FetchDirection::Before ? "Before" : "After"));
    // The order differs from this method's parameters: Java takes the cursor before the count. The
    // direction goes as its number, so the enum's values must agree with those the Java side
    // expects.
    return RequestWithCallback<LeaderboardEntriesResult, KavenorAndroidLeaderboardEntriesCallback>(
        _kvgSdk, "getMoreEntries", {leaderboardName, cursor, int32_t{maxEntries}, static_cast<int32_t>(direction)});
}

Task<LeaderboardEntriesResult> KavenorAndroidLeaderboardsApi::GetEntriesAroundCurrentPlayer(
    const std::string& leaderboardName, int maxEntries) {
    KvLog::Log("GetEntriesAroundCurrentPlayer leaderboard: " + leaderboardName +
               ", maxEntries: " + std::to_string(maxEntries));
    return RequestWithCallback<LeaderboardEntriesResult, KavenorAndroidLeaderboardEntriesCallback>(
        _kvgSdk, "getEntriesAroundCurrentPlayer", {leaderboardName, int32_t{maxEntries}});
}

// The answer is one entry and not a page of one, so it needs the single-entry proxy and its
// converter.
Task<LeaderboardEntryResult> KavenorAndroidLeaderboardsApi::GetCurrentPlayerEntry(const std::string& leaderboardName) {
    KvLog::Log("GetCurrentPlayerEntry leaderboard: " + leaderboardName);
    return RequestWithCallback<LeaderboardEntryResult, KavenorAndroidLeaderboardEntryCallback>(
        _kvgSdk, "getCurrentPlayerEntry", {leaderboardName});
}

Task<LeaderboardInfoResult> KavenorAndroidLeaderboardsApi::GetLeaderboardInfo(const std::string& leaderboardName) {
    KvLog::Log("GetLeaderboardInfo leaderboard: " + leaderboardName);
    return RequestWithCallback<LeaderboardInfoResult, KavenorAndroidLeaderboardInfoCallback>(
        _kvgSdk, "getLeaderboardInfo", {leaderboardName});
}

// Used both for the items of a page and for a single-entry answer. The score is read as a long,
// while position and rank are ints, so large scores are not cut to 32 bits.
Transfer::LeaderboardEntry KavenorAndroidLeaderboardsApi::ToLeaderboardEntry(const JavaObject& item) {
    if (!item) return {};
    Transfer::LeaderboardEntry entry{JavaBridge::GetInt(item, "position"), JavaBridge::GetInt(item, "rank"),
                                     JavaBridge::GetLong(item, "score"),
                                     Transfer::LeaderboardPlayerIdentity{JavaBridge::GetString(item, "playerId"),
                                                                         JavaBridge::GetString(item, "handle")}};
    // The identity was set just above even if the id and handle are both none, so reaching through
    // it is valid here. Only a null item leaves it out.
    KvLog::Log("position: " + std::to_string(entry.position) + ", rank: " + std::to_string(entry.rank) + ", score: " +
               std::to_string(entry.score) + ", playerId: " + entry.playerIdentity->playerId.value_or("null") +
               ", handle: " + entry.playerIdentity->handle.value_or("null"));
    return entry;
}

LeaderboardEntriesResult KavenorAndroidLeaderboardsApi::ToLeaderboardEntriesResult(const JavaObject& result) {
    if (!result) return {};
    Transfer::LeaderboardEntriesResult transfer{ReadStatus(result, "ToLeaderboardEntriesResult"), std::nullopt};
    // For any other status the page stays none, so a failed query differs from an Ok one that
    // found no entries.
    if (transfer.status == LeaderboardStatus::Ok) {
        Transfer::LeaderboardEntryPage page{JavaBridge::GetString(result, "startCursor"),
                                            JavaBridge::GetString(result, "endCursor"),
                                            JavaBridge::GetBool(result, "hasMoreBeforeStart"),
                                            JavaBridge::GetBool(result, "hasMoreAfterEnd"), std::nullopt};
        if (const JavaObject entries = JavaBridge::GetObject(result, "entries")) {
            // Creating the list before the walk makes an empty Java list an empty list here, while
            // a null one leaves leaderboardEntries at none.
            page.leaderboardEntries.emplace();
            ForEachListItem(entries, [&](int32_t i, const JavaObject& item) {
                // The index is that of the Java list and is logged for null items too. Those are
                // then skipped, so with a null at [1] the item logged as [2] becomes the second
                // entry of the page.
                KvLog::Log("[" + std::to_string(i) + "]");
                if (item) page.leaderboardEntries->push_back(ToLeaderboardEntry(item));
            });
        }
        transfer.page = std::move(page);
    }
    return Transfer::ToPublic(transfer);
}

LeaderboardEntryResult KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult(const JavaObject& result) {
    if (!result) return {};
    Transfer::LeaderboardEntryResult transfer{ReadStatus(result, "ToLeaderboardEntryResult"), std::nullopt};
    // The answer object itself holds the entry's fields, so it is passed on as the item instead of
    // an object nested in it.
    if (transfer.status == LeaderboardStatus::Ok) transfer.entry = ToLeaderboardEntry(result);
    return Transfer::ToPublic(transfer);
}

// Works like the single-entry converter, with the count and name read straight from the answer.
// The name may be none and is logged as "null", while the count is a plain number.
LeaderboardInfoResult KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult(const JavaObject& result) {
    if (!result) return {};
    Transfer::LeaderboardInfoResult transfer{ReadStatus(result, "ToLeaderboardInfoResult"), std::nullopt};
    if (transfer.status == LeaderboardStatus::Ok) {
        Transfer::LeaderboardInfo info{JavaBridge::GetInt(result, "count"), JavaBridge::GetString(result, "name")};
        KvLog::Log("count= " + std::to_string(info.count) + ", name:" + info.name.value_or("null"));
        // The info is moved into the transfer model, so the log line above has to read it first.
        transfer.leaderboardInfo = std::move(info);
    }
    return Transfer::ToPublic(transfer);
}

}  // namespace Kavenor
