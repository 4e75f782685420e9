/*
 * Takes a snapshot by running each kind's live assets through GetAssetInfos and adding the object
 * totals, and keeps saved snapshots in one list indexed by slot number. A comparison takes a fresh
 * snapshot and subtracts the saved one from it, kind by kind and total by total, into a third
 * snapshot whose counts are changes. The text helpers at the end give the record lines their
 * columns and colours. The slot list is shared and has no lock, so its users must stay on one
 * thread.
 */
#include "diagnostics/assets/AssetLogger.h"

#include "diagnostics/assets/AssetLoggerKinds.h"
#include "diagnostics/assets/AssetLoggerSnapshot.h"

#include "framework/startup/RunStatics.h"
#include "utilities/collections/CollectionExtensions.h"
#include "utilities/collections/Utils.h"
#include "utilities/extensions/EngineObjectExtensions.h"

#include "engine/core/Log.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/resources/LoadedObjects.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

namespace AssetLogger {

namespace {

// Built on first use, so a call during static initialisation also finds a constructed list.
std::vector<std::shared_ptr<Snapshot>>& SavedSnapshots() {
    static std::vector<std::shared_ptr<Snapshot>> saved;
    return saved;
}

const bool g_resetRegistered = (BraskEngine::RunStatics::Register(&ClearSavedSnapshots), true);

// Limits instead of wrapping. As the results are never negative, the difference of two of them
// also fits an int.
int CountAsInt(size_t count) { return count > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(count); }

// The blanks missing up to the width: "12 x" at width 5 gets one. Counting UTF-16 units matters
// for "±", which is two bytes in UTF-8 but one unit. The signed length makes the comparison hold
// for a negative width too, which gives no blanks.
std::string Padding(const std::string& text, int width) {
    const auto length = static_cast<int64_t>(engine::text::Utf16Length(text));
    return length < width ? std::string(static_cast<size_t>(width - length), ' ') : std::string();
}

}  // namespace

std::shared_ptr<Snapshot> CreateSnapshot() {
    (void)g_resetRegistered;
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->_timeStamp = engine::Time::UtcNow().ToLocalTime();
    snapshot->_textureInfos = GetAssetInfos<AssetInfo_Texture>(engine::LoadedInstances<engine::Texture>::All());
    snapshot->_shaderInfos = GetAssetInfos<AssetInfo_Shader>(engine::LoadedInstances<engine::Shader>::All());
    snapshot->_audioInfos = GetAssetInfos<AssetInfo_AudioClip>(engine::LoadedInstances<engine::AudioClip>::All());
    snapshot->_meshInfos = GetAssetInfos<AssetInfo_Mesh>(engine::LoadedInstances<engine::Mesh>::All());
    snapshot->_materialInfos = GetAssetInfos<AssetInfo_Material>(engine::LoadedInstances<engine::Material>::All());
    snapshot->_pTotalSceneObjects(CountAsInt(engine::LoadedObjects::CountSceneObjects()));
    snapshot->_pTotalAssets(CountAsInt(engine::LoadedObjects::CountAll()));
    return snapshot;
}

void SaveSnapshot(int index) {
    if (index < 0) {
        engine::Log::Warning("[AssetLogger] SaveSnapshot: the slot " + std::to_string(index) + " is negative");
        return;
    }
    // The limit keeps a stray large index from growing the list to that size, and index + 1 below
    // from overflowing.
    if (index >= MAX_SNAPSHOT_SLOTS) {
        engine::Log::Warning("[AssetLogger] SaveSnapshot: the slot " + std::to_string(index) + " is beyond the last, " +
                             std::to_string(MAX_SNAPSHOT_SLOTS - 1));
        return;
    }
    std::vector<std::shared_ptr<Snapshot>>& saved = SavedSnapshots();
    // Saving slot 3 into an empty list makes four entries, with 0 to 2 null. A snapshot replaced
    // here lives on for callers that still hold its shared pointer.
    BraskEngine::CollectionExtensions::SetCountAtLeast(saved, index + 1);
    saved[static_cast<size_t>(index)] = CreateSnapshot();
}

std::shared_ptr<Snapshot> GetSavedSnapshot(int index) {
    const std::vector<std::shared_ptr<Snapshot>>& saved = SavedSnapshots();
    if (index < 0 || static_cast<size_t>(index) >= saved.size()) return nullptr;
    return saved[static_cast<size_t>(index)];
}

std::shared_ptr<Snapshot> GetDiffWithSavedSnapshot(int savedSnapshotIndex) {
    const std::shared_ptr<Snapshot> saved = GetSavedSnapshot(savedSnapshotIndex);
    // Checked before CreateSnapshot, so an empty slot costs no walk over the loaded assets.
    if (!saved) return nullptr;
    const std::shared_ptr<Snapshot> now = CreateSnapshot();
    auto diff = std::make_shared<Snapshot>();
    diff->_timeStamp = engine::Time::UtcNow().ToLocalTime();
    // The saved list goes first: swapped arguments would turn growth into negative counts.
    diff->_textureInfos = GetDifference(saved->_textureInfos, now->_textureInfos);
    diff->_shaderInfos = GetDifference(saved->_shaderInfos, now->_shaderInfos);
    diff->_audioInfos = GetDifference(saved->_audioInfos, now->_audioInfos);
    diff->_meshInfos = GetDifference(saved->_meshInfos, now->_meshInfos);
    diff->_materialInfos = GetDifference(saved->_materialInfos, now->_materialInfos);
    diff->_pTotalSceneObjects(now->_pTotalSceneObjects() - saved->_pTotalSceneObjects());
    diff->_pTotalAssets(now->_pTotalAssets() - saved->_pTotalAssets());
    return diff;
}

void ClearSavedSnapshots() { SavedSnapshots().clear(); }

std::string GetTextureFormat(const engine::Texture* texture) {
    if (texture == nullptr) return {};
    // Asked before the class, because a render texture's format comes from RenderFormat.
    if (texture->IsRenderTexture()) return std::string(engine::EnumName(texture->RenderFormat()));
    switch (texture->Class()) {
        case engine::TextureClass::Texture2D:
        case engine::TextureClass::Texture3D:
        case engine::TextureClass::Cubemap:
        case engine::TextureClass::Texture2DArray:
        case engine::TextureClass::CubemapArray: return std::string(engine::EnumName(texture->Format()));
        default: return {};
    }
}

std::string DontFormatNumber(int64_t number) { return engine::text::FormatInt(number); }

std::string DontFormatString(const std::string& text) { return text; }

std::string GetNumberString(int64_t number, const DFormatNumber& formatNumber, const DFormatString& formatString,
                            bool asDiff) {
    if (asDiff) return FormatNumberAsDiff(number, formatNumber, formatString);
    const std::string text = formatNumber ? formatNumber(number) : DontFormatNumber(number);
    return formatString ? formatString(text) : text;
}

std::string FormatNumberAsDiff(int64_t number, const DFormatNumber& formatNumber, const DFormatString& formatString) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const engine::Color& colour = number > 0 ? engine::Color::RED : number < 0 ? engine::Color::WHITE : grey;
    const char* sign = number > 0 ? "+" : number < 0 ? "" : "\u00B1";
    // The formatter is given the signed number, so -3 brings its own minus. formatString gets the
    // text with its sign, and the colour tags go around the result, so padding done there does not
    // count the tags.
    const std::string text = sign + (formatNumber ? formatNumber(number) : DontFormatNumber(number));
    return "<color=" + BraskEngine::Extensions::ToRGBHash(colour) + ">" + (formatString ? formatString(text) : text) +
           "</color>";
}

std::string PadLeft(const std::string& text, int width) { return Padding(text, width) + text; }

std::string PadRight(const std::string& text, int width) { return text + Padding(text, width); }

std::string SizeText(int64_t bytes) { return BraskEngine::Utils::MemSizeToString(bytes, "0.0", 2); }

std::string CountPart(int count, bool asDiff) {
    const auto withX = [](int64_t number) { return engine::text::FormatInt(number) + " x"; };
    if (!asDiff) return PadLeft(withX(count), 5);
    // One column wider than the plain form to make room for the sign: a change of 3 reads "  +3 x"
    // inside the tags.
    return FormatNumberAsDiff(count, withX, [](const std::string& text) { return PadLeft(text, 6); });
}

}  // namespace AssetLogger
