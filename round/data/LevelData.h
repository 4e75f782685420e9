#pragma once

#include "round/data/Level.h"
#include "round/data/SpriteName.h"

#include "utilities/json/JsonNode.h"

#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The data asset of the level list: element i is level number i of the map, the round and the
// player's map level. Its own list is built from the "Levels" and "Features" sections of a
// configuration-format text resource; at run time the list is rebuilt from the remote configuration.
class LevelData {
public:
    static constexpr std::string_view DEBUG_LOG_PREFIX = "[LevelData] ";

    const std::vector<std::shared_ptr<const Level>>& _pLevels() const { return _levels; }
    const std::vector<SpriteName>& _pSpritesUsed() const { return _spritesUsed; }

    // Rebuilds the level list from the remote configuration's sections; on an error the list stays.
    void SetupFromRemoteConfig();

    // Builds the list from its text resource once the asset's fields are read.
    void OnAfterLoad();

    static void Describe(engine::RecordBuilder<LevelData>& r) {
        ENGINE_FIELD(r, _spritesUsed);
        ENGINE_FIELD(r, _levelsSource);
    }

private:
    // Replaces the list by the levels of the two sections; false (with an error logged) when a
    // section is missing or not an array.
    bool GenerateLevelData(const BraskEngine::JsonNodePtr& levelsData, const BraskEngine::JsonNodePtr& featuresData);
    // Whether the section exists and is an array; logs the error otherwise.
    static bool IsSectionArray(const BraskEngine::JsonNodePtr& section, std::string_view name);
    std::vector<GameDefines::eFeature> FindFeatureUnlocksForLevel(const BraskEngine::JsonNodePtr& featuresData,
                                                                  const std::string& levelName) const;
    SpriteName FindSprite(const std::string& spriteName) const;
    static void LogError(std::string_view message);

    std::vector<SpriteName> _spritesUsed;
    std::string _levelsSource;  // text resource path of the configuration that holds the asset's levels
    std::vector<std::shared_ptr<const Level>> _levels;
};
