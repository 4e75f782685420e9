#pragma once

#include "diagnostics/assets/AssetLoggerAssetInfo.h"

#include "engine/core/Delegate.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

// Snapshots of the assets loaded in memory (textures, shaders, audio clips, meshes, materials): identical
// assets grouped with their memory, saved in numbered slots, compared with the present, and written as a
// text report. Everything runs when asked, on the main thread. "Loaded" is every live asset of the
// engine (engine::LoadedInstances), in the order they were made.
//   AssetLogger::SaveSnapshot(0);
//   ...
//   std::shared_ptr<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(0);
//   if (diff) engine::Log::Info(diff->ToString(true));
namespace AssetLogger {

class Snapshot;

using DFormatNumber = engine::Delegate<std::string(int64_t number)>;
using DFormatString = engine::Delegate<std::string(const std::string& text)>;

// A snapshot of the present.
std::shared_ptr<Snapshot> CreateSnapshot();
// The number of snapshot slots: 0 to MAX_SNAPSHOT_SLOTS - 1.
inline constexpr int MAX_SNAPSHOT_SLOTS = 64;

// Stores a new snapshot in the slot (0 to MAX_SNAPSHOT_SLOTS - 1; any other slot is refused, logged),
// growing the list of slots with empty ones as needed.
void SaveSnapshot(int index);
// The saved snapshot, or null for a negative slot, one beyond the list, or one never saved.
std::shared_ptr<Snapshot> GetSavedSnapshot(int index);
// The change from the saved snapshot to the present, or null when the slot holds none.
std::shared_ptr<Snapshot> GetDiffWithSavedSnapshot(int savedSnapshotIndex);
// Forgets every saved snapshot (a new run).
void ClearSavedSnapshots();

// The name of the texture's pixel format: a render texture's render format, the texture format of a
// 2D, 3D, cube-map, 2D-array or cube-map-array texture, else (and for no texture) the empty text.
std::string GetTextureFormat(const engine::Texture* texture);

// formatString(formatNumber(number)), or FormatNumberAsDiff with `asDiff`; the plain decimal text and
// the identity stand in for missing formatters.
std::string GetNumberString(int64_t number, const DFormatNumber& formatNumber = {},
                            const DFormatString& formatString = {}, bool asDiff = false);
// "<color=#FF0000>" + formatString("+" + formatNumber(n)) + "</color>" for a positive number; #FFFFFF and
// no sign (the number's own minus shows) for a negative one; #7F7F7F and "±" for zero.
std::string FormatNumberAsDiff(int64_t number, const DFormatNumber& formatNumber = {},
                               const DFormatString& formatString = {});
std::string DontFormatNumber(int64_t number);
std::string DontFormatString(const std::string& text);

// Text padded with blanks to `width` characters (UTF-16 code units), never cut.
std::string PadLeft(const std::string& text, int width);
std::string PadRight(const std::string& text, int width);
// The size text of the report: Utils::MemSizeToString(bytes, "0.0", 2).
std::string SizeText(int64_t bytes);
// A record line's count part: pad-left(count + " x", 5), or with `asDiff` the colour-tagged
// pad-left(sign + count + " x", 6).
std::string CountPart(int count, bool asDiff);

// Groups `assets` of one kind into records of type Info (the first record an asset belongs to takes
// it), sorted largest size x count first.
template <class Info, class T>
std::vector<std::unique_ptr<AssetInfo<T>>> GetAssetInfos(const std::vector<const T*>& assets);
// The change from the old records to the new ones: a record per group whose count changed (the new
// count minus the old, a vanished group minus its old count) and per new group, sorted.
template <class T>
std::vector<std::unique_ptr<AssetInfo<T>>> GetDifference(
    const std::vector<std::unique_ptr<AssetInfo<T>>>& assetInfosOld,
    const std::vector<std::unique_ptr<AssetInfo<T>>>& assetInfosNew);
// Largest size x count first; records of equal keys keep their order.
template <class T>
void SortAssetInfos(std::vector<std::unique_ptr<AssetInfo<T>>>& infos);

}  // namespace AssetLogger

#include "diagnostics/assets/AssetLoggerGrouping.h"
