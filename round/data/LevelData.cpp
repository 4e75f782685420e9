/*
 * Builds the list of levels from two JSON arrays, one of levels and one of features. Both entry
 * points, the asset load and the later remote setup, only obtain the two sections and pass them to
 * GenerateLevelData, which checks them and creates one Level per element. Level creation receives
 * two finder callbacks, so a Level can ask for its feature unlocks and its sprite without knowing
 * this class. The finished list replaces the old one in a single step at the end, so a rejected
 * section leaves the earlier levels in place.
 */
#include "round/data/LevelData.h"

#include "online/config/RemoteConfigFacade.h"

#include "utilities/collections/EnumUtils.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>

using BraskEngine::JsonNodePtr;
using BraskEngine::BaaS::RemoteConfigFacade;
namespace Extensions = BraskEngine::Extensions;

void LevelData::SetupFromRemoteConfig() {
    // Readiness is tested before the instance is fetched; when the data is not ready, the levels
    // built by OnAfterLoad stay in use.
    if (!RemoteConfigFacade::_pIsConfigDataReady()) {
        LogError("GenerateLevelDataFromConfig: Config data not ready");
        return;
    }
    const RemoteConfigFacade* config = RemoteConfigFacade::_pInstance();
    GenerateLevelData(config->GetConfigDataSection("Levels"), config->GetConfigDataSection("Features"));
}

void LevelData::OnAfterLoad() {
    // An asset without a source path is accepted silently and keeps its list as it is.
    if (_levelsSource.empty()) return;
    const std::optional<std::string> text = engine::Resources::Current().LoadText(_levelsSource);
    // A text that could not be loaded becomes a null config, so a missing resource and one whose
    // root is no object end in the same error below.
    const JsonNodePtr config = text ? Extensions::LoadJson(*text) : nullptr;
    if (!config || !config->IsObject()) {
        LogError("Levels source '" + _levelsSource + "' holds no configuration object");
        return;
    }
    GenerateLevelData(Extensions::TryGet(config, "Levels"), Extensions::TryGet(config, "Features"));
}

bool LevelData::IsSectionArray(const JsonNodePtr& section, std::string_view name) {
    if (!section) {
        LogError("GenerateLevelDataFromConfig: No " + std::string(name) + " data");
        return false;
    }
    if (!section->IsArray()) {
        LogError("GenerateLevelDataFromConfig: Unexpected " + std::string(name) + " data");
        return false;
    }
    return true;
}

bool LevelData::GenerateLevelData(const JsonNodePtr& levelsData, const JsonNodePtr& featuresData) {
    // The || stops at the first failure: with both sections missing, only the levels error is
    // logged.
    if (!IsSectionArray(levelsData, "levels") || !IsSectionArray(featuresData, "features")) return false;
    // Holds featuresData by reference, so this finder must not be kept beyond the current call.
    const Level::FeatureUnlockFinder findFeatureUnlocks = [this, &featuresData](const std::string& levelName) {
        return FindFeatureUnlocksForLevel(featuresData, levelName);
    };
    const Level::SpriteFinder findSprite = [this](const std::string& spriteName) { return FindSprite(spriteName); };
    std::vector<std::shared_ptr<const Level>> levels;
    const auto& elements = levelsData->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const JsonNodePtr& element = elements[i];
        if (!element || !(element->IsObject() || element->Kind() == BraskEngine::JsonNodeType::None)) {
            // Only logs. The element still goes to CreateFromJson, because skipping it would shift
            // each later level down by one: with element 2 dropped, element 3 would become level
            // 2.
            LogError("GenerateLevelDataFromConfig: Unexpected level data type for levelsData[" + std::to_string(i) +
                     "]: " + std::string(element ? engine::EnumName(element->Kind()) : "None"));
        }
        levels.push_back(Level::CreateFromJson(static_cast<int>(i), element, findFeatureUnlocks, findSprite));
    }
    // Runs only after the whole loop, so readers of _levels don't meet a half-built list. Holders
    // of a shared_ptr to an old level keep that level alive.
    _levels = std::move(levels);
    return true;
}

// Scans the whole features array, so several features may unlock at one level; they are returned
// in array order, and repeated entries stay repeated.
std::vector<GameDefines::eFeature> LevelData::FindFeatureUnlocksForLevel(const JsonNodePtr& featuresData,
                                                                         const std::string& levelName) const {
    std::vector<GameDefines::eFeature> unlocks;
    const auto& elements = featuresData->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const JsonNodePtr& element = elements[i];
        std::string unlockLevel;
        // Features without an unlock level, or with another one, are passed over without a log.
        // The comparison is exact, including case.
        if (!element || !element->IsObject() ||
            !Extensions::TryGetStringChildValue(element, "UnlockLevel", unlockLevel) || unlockLevel != levelName) {
            continue;
        }
        std::string featureId;
        // Reached only for a feature that matched the level, so a missing FeatureID goes
        // unreported while its UnlockLevel names no level that is looked up.
        if (!Extensions::TryGetStringChildValue(element, "FeatureID", featureId)) {
            LogError(
                "GenerateLevelDataFromConfig.FindFeatureUnlocksForLevel: Failed to get feature ID for featuresData[" +
                std::to_string(i) + "]");
            continue;
        }
        // Only a member: a bare number would become a bit of the saved unlock set.
        GameDefines::eFeature feature = GameDefines::eFeature::NONE;
        if (!BraskEngine::EnumUtils::ToEnumMember(featureId, feature)) {
            LogError("GenerateLevelDataFromConfig.FindFeatureUnlocksForLevel: Failed to parse feature ID: " +
                     featureId);
            continue;
        }
        unlocks.push_back(feature);
    }
    return unlocks;
}

// Returns the name itself only if the asset lists it in _spritesUsed; otherwise the empty name,
// with no error logged.
SpriteName LevelData::FindSprite(const std::string& spriteName) const {
    const auto found = std::find(_spritesUsed.begin(), _spritesUsed.end(), spriteName);
    return found != _spritesUsed.end() ? *found : SpriteName();
}

void LevelData::LogError(std::string_view message) {
    engine::Log::Error(std::string(DEBUG_LOG_PREFIX) + std::string(message));
}
