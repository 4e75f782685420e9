#include "round/data/Level.h"

#include "online/config/RemoteConfigFacade.h"

#include "utilities/collections/EnumUtils.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include <limits>
#include <optional>

using BraskEngine::JsonNodePtr;
using BraskEngine::BaaS::RemoteConfigFacade;
namespace Extensions = BraskEngine::Extensions;

// Applies the keys of one JSON object to fields through the remote configuration's typed set helpers,
// with the whole range of each field's type; the variable id is the debug id, "." and the field's name.
class Level::Reader {
public:
    Reader(std::string_view debugId, const JsonNodePtr& json) : _debugId(debugId), _json(json) {}

    bool Bool(std::string_view field, bool& var, std::string_view key) const {
        return RemoteConfigFacade::SetBoolHelper(Id(field), var, _json, key);
    }
    bool Int(std::string_view field, int& var, std::string_view key) const {
        return RemoteConfigFacade::SetIntHelper(Id(field), var, _json, key, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
    }
    bool Float(std::string_view field, float& var, std::string_view key) const {
        return RemoteConfigFacade::SetFloatHelper(Id(field), var, _json, key, std::numeric_limits<float>::lowest(),
                                                  std::numeric_limits<float>::max());
    }
    bool ULong(std::string_view field, uint64_t& var, std::string_view key) const {
        return RemoteConfigFacade::SetULongHelper(Id(field), var, _json, key, 0, std::numeric_limits<uint64_t>::max());
    }
    bool String(std::string_view field, std::string& var, std::string_view key) const {
        return RemoteConfigFacade::SetStringHelper(Id(field), var, _json, key, false);
    }
    template <class T>
    bool Enum(std::string_view field, T& var, std::string_view key) const {
        return RemoteConfigFacade::SetEnumHelper<T>(Id(field), var, _json, key, ParseEnum<T>);
    }
    // A picture key counts only as a string: the field becomes the picture of that name, or none.
    bool Sprite(SpriteName& var, std::string_view key, const SpriteFinder& findSprite) const {
        std::string name;
        if (!_json || !_json->IsObject() || !Extensions::TryGetStringChildValue(_json, key, name)) return false;
        SpriteName sprite = findSprite ? findSprite(name) : SpriteName();
        if (sprite == var) return false;
        var = std::move(sprite);
        return true;
    }

    std::string Id(std::string_view field) const { return _debugId + "." + std::string(field); }

private:
    template <class T>
    static bool ParseEnum(const std::string& text, T& value) {
        return BraskEngine::EnumUtils::ToEnum(text, value);
    }

    std::string _debugId;
    JsonNodePtr _json;
};

namespace {

// The text of a string member, if the object has one.
std::optional<std::string> StringMember(const JsonNodePtr& json, std::string_view key) {
    std::string text;
    if (!json || !json->IsObject() || !Extensions::TryGetStringChildValue(json, key, text)) return std::nullopt;
    return text;
}

template <class T>
bool Assign(T& var, T value) {
    if (var == value) return false;
    var = std::move(value);
    return true;
}

}  // namespace

bool Level::LevelObjective::Configure(std::string_view debugId, const JsonNodePtr& json) {
    const Reader read(debugId, json);
    bool changed = read.Enum("_objectiveType", _objectiveType, "Type");
    changed = read.ULong("_count", _count, "Count") || changed;
    return changed;
}

std::shared_ptr<Level> Level::CreateFromJson(int index, const JsonNodePtr& json,
                                             const FeatureUnlockFinder& findFeatureUnlocks,
                                             const SpriteFinder& findSprite) {
    auto level = std::make_shared<Level>();
    level->Configure("levelData[" + std::to_string(index) + "]", json, findFeatureUnlocks, findSprite);
    return level;
}

bool Level::Configure(std::string_view debugId, const JsonNodePtr& levelJson,
                      const FeatureUnlockFinder& findFeatureUnlocks, const SpriteFinder& findSprite) {
    if (!levelJson || !(levelJson->IsObject() || levelJson->Kind() == BraskEngine::JsonNodeType::None)) return false;
    const JsonNodePtr json =
        levelJson->IsObject() ? levelJson : BraskEngine::JsonNode::Make(BraskEngine::JsonNodeType::Object);
    const Reader read(debugId, json);
    bool changed = false;

    const std::optional<std::string> name = StringMember(json, "Name");
    std::string label = name.value_or("");
    if (const std::optional<std::string> description = StringMember(json, "Description")) {
        label += " (" + *description + ")";
    }

    changed = read.Bool("_isTutorial", _isTutorial, "Tutorial") || changed;
    changed = read.Bool("_isMapClickable", _isMapClickable, "MapClickable") || changed;
    changed = read.Bool("_isMapSpecial", _isMapSpecial, "MapSpecial") || changed;

    std::vector<LevelObjective> objectives;
    changed = RemoteConfigFacade::ProcessArrayHelper(
                  Extensions::TryGet(json, "Objectives"),
                  [&](int j, const JsonNodePtr& element) {
                      LevelObjective objective;
                      const bool configured =
                          objective.Configure(read.Id("_objectives[" + std::to_string(j) + "]"), element);
                      if (objective._pOjectiveType() != GameDefines::eLevelObjective::NONE) {
                          objectives.push_back(objective);
                      }
                      return configured;
                  }) ||
              changed;
    changed = objectives.size() != _objectives.size() || changed;
    _objectives = std::move(objectives);

    changed = read.Float("_timeLimit", _timeLimit, "TimeLimit") || changed;
    changed = Assign(_hasTimeLimit, _timeLimit > 0) || changed;
    changed = read.Int("_movesLimit", _movesLimit, "MovesLimit") || changed;
    changed = Assign(_hasMovesLimit, _movesLimit > 0) || changed;

    changed = read.Bool("_isHard", _isHard, "Hard") || changed;
    if (_isHard) label += " (Hard)";

    const JsonNodePtr stars = Extensions::TryGet(json, "Stars");
    const size_t starCount = stars && stars->IsArray() ? stars->Count() : 0;
    changed = starCount != _starScores.size() || changed;
    _starScores.assign(starCount, 0);
    _starCoinBonus.assign(starCount, 0);
    _starGemBonus.assign(starCount, 0);
    RemoteConfigFacade::ProcessArrayHelper(stars, [&](int j, const JsonNodePtr& element) {
        const size_t k = static_cast<size_t>(j);
        const std::string entry = "[" + std::to_string(j) + "]";
        const Reader star(debugId, element);
        bool starChanged = star.ULong("_starScores" + entry, _starScores[k], "Score");
        starChanged = star.ULong("_starCoinBonus" + entry, _starCoinBonus[k], "CoinBonus") || starChanged;
        return star.ULong("_starGemBonus" + entry, _starGemBonus[k], "GemBonus") || starChanged;
    });

    changed = read.Bool("_conveyorButton", _conveyorButton, "ConveyorButton") || changed;
    changed = read.Float("_conveyorBaseSpeed", _conveyorBaseSpeed, "ConveyorBaseSpeed") || changed;
    changed = read.Float("_conveyorSpeedIncrement", _conveyorSpeedIncrement, "ConveyorSpeedIncrement") || changed;
    changed = read.Int("_conveyorHandsPerLevel", _conveyorHandsPerLevel, "ConveyorHandsPerLevel") || changed;
    changed = read.Float("_scoreMultiplierCooldown", _scoreMultiplierCooldown, "ScoreMultiplierCooldown") || changed;
    changed = read.Int("_gemsPerDeck", _gemsPerDeck, "GemsPerDeck") || changed;
    changed = read.Int("_bombsPerDeck", _bombsPerDeck, "BombsPerDeck") || changed;
    changed = read.Int("_bombCounter", _bombCounter, "BombCounter") || changed;
    changed = read.Int("_dynamitePerDeck", _dynamitePerDeck, "DynamitePerDeck") || changed;
    changed = read.Int("_dynamiteCounter", _dynamiteCounter, "DynamiteCounter") || changed;
    changed = read.Int("_blindPerDeck", _blindPerDeck, "BlindPerDeck") || changed;
    changed = read.String("_bonusMoves", _bonusMoves, "BonusMoves") || changed;
    changed = read.Int("_blockersPerDeck", _blockersPerDeck, "BlockersPerDeck") || changed;
    changed = read.Int("_blockerLife", _blockerLife, "BlockerLife") || changed;
    changed = read.Int("_vineMoves", _vineMoves, "VineMoves") || changed;
    changed = read.Float("_vineMaxLife", _vineMaxLife, "VineMaxLife") || changed;
    changed = read.Float("_vineGrowRate", _vineGrowRate, "VineGrowRate") || changed;
    changed = read.Float("_vineGrowDelay", _vineGrowDelay, "VineGrowDelay") || changed;
    changed = read.Int("_ufoMoves", _ufoMoves, "UfoMoves") || changed;
    changed = read.Int("_bubbleMoves", _bubbleMoves, "BubbleMoves") || changed;
    changed = read.Int("_bubbleHold", _bubbleHold, "BubbleHold") || changed;
    changed = read.Int("_fireMoves", _fireMoves, "FireMoves") || changed;
    changed = read.Int("_fireLife", _fireLife, "FireLife") || changed;
    changed = read.Int("_fireSpread", _fireSpread, "FireSpread") || changed;
    changed = read.Int("_shuffleMoves", _shuffleMoves, "ShuffleMoves") || changed;
    changed = read.Int("_fairyMoves", _fairyMoves, "FairyMoves") || changed;
    changed = read.Int("_avalancheMoves", _avalancheMoves, "AvalancheMoves") || changed;
    changed = read.Int("_avalancheHold", _avalancheHold, "AvalancheHold") || changed;
    changed = read.Int("_jokersPerDeck", _jokersPerDeck, "JokersPerDeck") || changed;
    changed = read.Int("_numberOfHands", _numberOfHands, "NumberOfHands") || changed;
    changed = read.Bool("_showFeaturePopup", _showFeaturePopup, "ShowFeaturePopup") || changed;
    changed = read.String("_featureTitle", _featureTitle, "FeatureTitle") || changed;
    changed = read.String("_featureMessage", _featureMessage, "FeatureMessage") || changed;
    changed = read.Sprite(_featureSprite, "FeatureSprite", findSprite) || changed;
    changed = read.Sprite(_featureBanner, "FeatureBanner", findSprite) || changed;
    changed = read.Bool("_showLevelFeaturePopup", _showLevelFeaturePopup, "ShowLevelFeaturePopup") || changed;
    changed = read.String("_levelFeatureTitle", _levelFeatureTitle, "LevelFeatureTitle") || changed;
    changed = read.String("_levelFeatureMessage", _levelFeatureMessage, "LevelFeatureMessage") || changed;
    changed = read.Sprite(_levelFeatureSprite, "LevelFeatureSprite", findSprite) || changed;
    changed = read.String("_fullDeck", _fullDeck, "FullDeck") || changed;
    changed = read.String("_cannedDeck", _cannedDeck, "CannedDeck") || changed;
    changed = read.String("_rack", _rack, "Rack") || changed;

    std::vector<GameDefines::eFeature> unlocks;
    if (name && findFeatureUnlocks) unlocks = findFeatureUnlocks(*name);
    changed = Assign(_completeUnlocks, std::move(unlocks)) || changed;

    changed = Assign(_name, std::move(label)) || changed;
    return changed;
}
