/*
 * Renders a snapshot as one plain-text report, and the same code serves both absolute counts and
 * changes between two snapshots. The text goes into one shared buffer: first the aligned summary
 * lines, whose totals are added up from the records of each kind, then a section per kind in which
 * every record writes its own line. The flag for changes is passed down to each number, so the
 * layout stays the same and only the number formatting differs.
 */
#include "diagnostics/assets/AssetLoggerSnapshot.h"

#include "diagnostics/assets/AssetLogger.h"
#include "diagnostics/assets/AssetLoggerKinds.h"

#include "engine/text/InvariantText.h"

namespace AssetLogger {

namespace {

// The report text, shared by every rendering (main thread only).
std::string& ReportBuilder() {
    // Being static, the string keeps its text between calls, so whoever fills it has to clear it
    // first.
    static std::string builder;
    return builder;
}

constexpr const char* DASHES = "----------------------------";

std::string CountField(int64_t count, bool asDiff) {
    if (!asDiff) return PadLeft(engine::text::FormatInt(count), 5);
    return FormatNumberAsDiff(count, {}, [](const std::string& text) { return PadLeft(text, 6); });
}

std::string MemoryField(int64_t bytes, bool asDiff) {
    if (!asDiff) return PadLeft(SizeText(bytes), 9);
    return FormatNumberAsDiff(
        bytes, [](int64_t number) { return SizeText(number); },
        [](const std::string& text) { return PadLeft(text, 9); });
}

template <class T>
void SummaryLine(std::string& out, const char* label, const Snapshot::Infos<T>& infos, bool asDiff) {
    int64_t count = 0;
    int64_t memory = 0;
    for (const auto& info : infos) {
        count += info->_count;
        // The size is held per asset and the count says how many share the record, so 3 assets of
        // 2048 bytes add 6144. In a diff the count may be negative, which makes the product a
        // reduction.
        memory += info->_memSize * info->_count;
    }
    // The longest label here, "AudioClip:", has 10 characters, so a width of 12 keeps the number
    // columns aligned.
    out += PadRight(std::string(label) + ":", 12) + " " + CountField(count, asDiff) + " (" +
           MemoryField(memory, asDiff) + ")\n";
}

void CountLine(std::string& out, const char* label, int64_t count, bool asDiff) {
    out += PadRight(std::string(label) + ":", 12) + " " + CountField(count, asDiff) + "\n";
}

template <class T>
void RecordSection(std::string& out, const char* label, const Snapshot::Infos<T>& infos, bool asDiff) {
    out += std::string(DASHES) + " " + label + " " + DASHES + "\n";
    out += "\n";
    for (const auto& info : infos) out += info->ToString(asDiff) + "\n";
    out += "\n\n";
}

}  // namespace

std::string Snapshot::ToString(bool asDiff) const {
    std::string& out = ReportBuilder();
    out.clear();
    SummaryLine(out, AssetInfo_Texture::LABEL, _textureInfos, asDiff);
    SummaryLine(out, AssetInfo_Shader::LABEL, _shaderInfos, asDiff);
    SummaryLine(out, AssetInfo_AudioClip::LABEL, _audioInfos, asDiff);
    SummaryLine(out, AssetInfo_Mesh::LABEL, _meshInfos, asDiff);
    SummaryLine(out, AssetInfo_Material::LABEL, _materialInfos, asDiff);
    CountLine(out, SCENE_OBJECT_LABEL, _totalSceneObjects, asDiff);
    CountLine(out, ALL_LABEL, _totalAssets, asDiff);
    out += "\n";
    RecordSection(out, AssetInfo_Texture::LABEL, _textureInfos, asDiff);
    RecordSection(out, AssetInfo_Shader::LABEL, _shaderInfos, asDiff);
    RecordSection(out, AssetInfo_AudioClip::LABEL, _audioInfos, asDiff);
    RecordSection(out, AssetInfo_Mesh::LABEL, _meshInfos, asDiff);
    RecordSection(out, AssetInfo_Material::LABEL, _materialInfos, asDiff);
    // The return type is a value, so the caller gets a copy that the next rendering can't
    // overwrite.
    return out;
}

}  // namespace AssetLogger
