/*
 * Turns a level's JSON object into the fields of a Level. Static tables tie a JSON key to a member
 * and to a kind of value, and Level::Reader walks them, picking the conversion by the kind.
 * Level::Configure runs the tables in a fixed order and, between them, rebuilds the objectives,
 * the star lists, the feature unlocks and the label. Later steps rest on earlier ones: the limit
 * flags follow the limits, the star lists are sized before they are filled, and the avalanche
 * check comes after the round fields. Most steps report whether they changed something, and
 * Configure joins these reports.
 */
#include "round/data/Level.h"

#include "online/config/RemoteConfigFacade.h"

#include "round/cards/Deck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/LevelData.h"

#include "utilities/collections/EnumUtils.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Log.h"

#include <limits>
#include <optional>
#include <span>
#include <variant>

using BraskEngine::JsonNodePtr;
using BraskEngine::BaaS::RemoteConfigFacade;
namespace Extensions = BraskEngine::Extensions;

namespace {

// The kinds of field a level's JSON object sets, each with one conversion (Level::Reader::Convert): a
// row of a field table names the field (for the helpers' messages), its key and its member.
template <class Owner>
struct Flag {
    bool Owner::*member;
};
// A whole number over the full int range, with no cap of its own, unlike DeckCount.
template <class Owner>
struct Whole {
    int Owner::*member;
};
// A count of cards per deck: a whole number capped at Deck::MAX_CARDS_OF_A_KIND.
template <class Owner>
struct DeckCount {
    int Owner::*member;
};
template <class Owner>
struct Real {
    float Owner::*member;
};
// An unsigned 64-bit amount, read through the same ULong helper as the star entries.
template <class Owner>
struct Count {
    uint64_t Owner::*member;
};
template <class Owner>
struct Text {
    std::string Owner::*member;
};
// A picture by name: only a string counts; the field becomes the picture of that name, or none.
template <class Owner>
struct Picture {
    SpriteName Owner::*member;
};
template <class Owner>
struct ObjectiveType {
    GameDefines::eLevelObjective Owner::*member;
};

// One table row. Whole and DeckCount both hold an int pointer-to-member, so the variant stores the
// wrapping kinds instead of bare pointers; the type of the kind then selects the Convert overload.
// A new kind needs an entry in this variant and a Convert overload.
template <class Owner>
struct FieldRow {
    std::string_view field;
    std::string_view key;
    std::variant<Flag<Owner>, Whole<Owner>, DeckCount<Owner>, Real<Owner>, Count<Owner>, Text<Owner>, Picture<Owner>,
                 ObjectiveType<Owner>>
        member;
};

// Entry j of a star list from element j of "Stars".
struct StarRow {
    // The list's name without an index; ApplyStar appends "[j]" when it builds the variable id.
    std::string_view field;
    std::string_view key;
    std::vector<uint64_t> Level::*list;
};

// The text of a string member, if the object has one.
std::optional<std::string> StringMember(const JsonNodePtr& json, std::string_view key) {
    // A missing key and an empty text stay distinct: the first gives nullopt, the second an empty
    // string. Configure relies on this for "Name", whose presence decides whether unlocks are
    // looked up. A null node or one that is not an object gives nullopt too.
    std::string text;
    if (!json || !json->IsObject() || !Extensions::TryGetStringChildValue(json, key, text)) return std::nullopt;
    return text;
}

// Writes only when the value differs, so the result can be joined into a change report. The value
// is taken by copy and moved in, which lets callers hand over lists and texts with std::move.
template <class T>
bool Assign(T& var, T value) {
    if (var == value) return false;
    var = std::move(value);
    return true;
}

}  // namespace

// A row of Owner's field table, its member named once: FIELD_ROW(Whole, Level, _movesLimit, "MovesLimit").
// NOLINTNEXTLINE(bugprone-macro-parentheses): Kind names a class template, which parentheses would break
#define FIELD_ROW(Kind, Owner, member, key) (FieldRow<Owner>{#member, (key), Kind<Owner>{&Owner::member}})

// The field tables of a level and an objective, in the order their keys are applied, and their
// application through the remote configuration's typed set helpers with the whole range of each field's
// type. The variable id of a field is the debug id, "." and the field's name. A new field is one row.
class Level::Reader {
public:
    // Without a finder, a Picture row whose key holds a string clears its field. The objective and
    // star readers leave the finder out because their rows contain no pictures.
    Reader(std::string_view debugId, const JsonNodePtr& json, const SpriteFinder& findSprite = {})
        : _debugId(debugId), _json(json), _findSprite(findSprite) {}

    // The keys before the objectives.
    static std::span<const FieldRow<Level>> MapRows() {
        // The table is static, so it is built once, on the first call, and the returned span stays
        // valid after the function returns. The other row functions work the same way.
        static const FieldRow<Level> rows[] = {
            FIELD_ROW(Flag, Level, _isTutorial, "Tutorial"),
            FIELD_ROW(Flag, Level, _isMapClickable, "MapClickable"),
            FIELD_ROW(Flag, Level, _isMapSpecial, "MapSpecial"),
        };
        return rows;
    }

    // The limits and the hard mark, between the objectives and the stars.
    static std::span<const FieldRow<Level>> LimitRows() {
        static const FieldRow<Level> rows[] = {
            FIELD_ROW(Real, Level, _timeLimit, "TimeLimit"),
            FIELD_ROW(Whole, Level, _movesLimit, "MovesLimit"),
            FIELD_ROW(Flag, Level, _isHard, "Hard"),
        };
        return rows;
    }

    static std::span<const StarRow> StarRows() {
        static const StarRow rows[] = {
            {"_starScores", "Score", &Level::_starScores},
            {"_starCoinBonus", "CoinBonus", &Level::_starCoinBonus},
            {"_starGemBonus", "GemBonus", &Level::_starGemBonus},
        };
        return rows;
    }

    // The keys after the stars.
    static std::span<const FieldRow<Level>> RoundRows() {
        // NumberOfHands and AvalancheMoves are both set by this table, so the check that compares
        // them has to wait until the whole table is applied.
        static const FieldRow<Level> rows[] = {
            FIELD_ROW(Flag, Level, _conveyorButton, "ConveyorButton"),
            FIELD_ROW(Real, Level, _conveyorBaseSpeed, "ConveyorBaseSpeed"),
            FIELD_ROW(Real, Level, _conveyorSpeedIncrement, "ConveyorSpeedIncrement"),
            FIELD_ROW(Whole, Level, _conveyorHandsPerLevel, "ConveyorHandsPerLevel"),
            FIELD_ROW(Real, Level, _scoreMultiplierCooldown, "ScoreMultiplierCooldown"),
            FIELD_ROW(DeckCount, Level, _gemsPerDeck, "GemsPerDeck"),
            FIELD_ROW(DeckCount, Level, _bombsPerDeck, "BombsPerDeck"),
            FIELD_ROW(Whole, Level, _bombCounter, "BombCounter"),
            FIELD_ROW(DeckCount, Level, _dynamitePerDeck, "DynamitePerDeck"),
            FIELD_ROW(Whole, Level, _dynamiteCounter, "DynamiteCounter"),
            FIELD_ROW(DeckCount, Level, _blindPerDeck, "BlindPerDeck"),
            FIELD_ROW(Text, Level, _bonusMoves, "BonusMoves"),
            FIELD_ROW(DeckCount, Level, _blockersPerDeck, "BlockersPerDeck"),
            FIELD_ROW(Whole, Level, _blockerLife, "BlockerLife"),
            FIELD_ROW(Whole, Level, _vineMoves, "VineMoves"),
            FIELD_ROW(Real, Level, _vineMaxLife, "VineMaxLife"),
            FIELD_ROW(Real, Level, _vineGrowRate, "VineGrowRate"),
            FIELD_ROW(Real, Level, _vineGrowDelay, "VineGrowDelay"),
            FIELD_ROW(Whole, Level, _ufoMoves, "UfoMoves"),
            FIELD_ROW(Whole, Level, _bubbleMoves, "BubbleMoves"),
            FIELD_ROW(Whole, Level, _bubbleHold, "BubbleHold"),
            FIELD_ROW(Whole, Level, _fireMoves, "FireMoves"),
            FIELD_ROW(Whole, Level, _fireLife, "FireLife"),
            FIELD_ROW(Whole, Level, _fireSpread, "FireSpread"),
            FIELD_ROW(Whole, Level, _shuffleMoves, "ShuffleMoves"),
            FIELD_ROW(Whole, Level, _fairyMoves, "FairyMoves"),
            FIELD_ROW(Whole, Level, _avalancheMoves, "AvalancheMoves"),
            FIELD_ROW(Whole, Level, _avalancheHold, "AvalancheHold"),
            FIELD_ROW(DeckCount, Level, _jokersPerDeck, "JokersPerDeck"),
            FIELD_ROW(Whole, Level, _numberOfHands, "NumberOfHands"),
            FIELD_ROW(Flag, Level, _showFeaturePopup, "ShowFeaturePopup"),
            FIELD_ROW(Text, Level, _featureTitle, "FeatureTitle"),
            FIELD_ROW(Text, Level, _featureMessage, "FeatureMessage"),
            FIELD_ROW(Picture, Level, _featureSprite, "FeatureSprite"),
            FIELD_ROW(Picture, Level, _featureBanner, "FeatureBanner"),
            FIELD_ROW(Flag, Level, _showLevelFeaturePopup, "ShowLevelFeaturePopup"),
            FIELD_ROW(Text, Level, _levelFeatureTitle, "LevelFeatureTitle"),
            FIELD_ROW(Text, Level, _levelFeatureMessage, "LevelFeatureMessage"),
            FIELD_ROW(Picture, Level, _levelFeatureSprite, "LevelFeatureSprite"),
            FIELD_ROW(Text, Level, _fullDeck, "FullDeck"),
            FIELD_ROW(Text, Level, _cannedDeck, "CannedDeck"),
            FIELD_ROW(Text, Level, _rack, "Rack"),
        };
        return rows;
    }

    // The members named here are private to LevelObjective; its friend declaration for Reader is
    // what lets the table take their addresses.
    static std::span<const FieldRow<LevelObjective>> ObjectiveRows() {
        static const FieldRow<LevelObjective> rows[] = {
            FIELD_ROW(ObjectiveType, LevelObjective, _objectiveType, "Type"),
            FIELD_ROW(Count, LevelObjective, _count, "Count"),
        };
        return rows;
    }

    // Applies every row in order; true when any field took a new value.
    template <class Owner>
    bool Apply(Owner& owner, std::span<const FieldRow<Owner>> rows) const {
        bool changed = false;
        for (const FieldRow<Owner>& row : rows) {
            const std::string id = Id(row.field);
            // The generic lambda is instantiated for each kind in the variant, and overload
            // resolution picks the matching Convert. A kind without an overload fails to compile.
            const auto convert = [&](const auto& kind) { return Convert(owner, kind, id, row.key); };
            // The conversion stands left of the || on purpose: with the operands swapped, the
            // first changed field would short-circuit the rest and later rows would never be
            // applied.
            changed = std::visit(convert, row.member) || changed;
        }
        return changed;
    }

    // Entry j of each star list.
    bool ApplyStar(Level& level, size_t j) const {
        // Precondition: the star lists already hold more than j entries, since the indexing below
        // does not grow them. Configure sizes them before it calls this.
        bool changed = false;
        for (const StarRow& row : StarRows()) {
            // For debug id "levelData[4]" and j = 1 the first row gives
            // "levelData[4]._starScores[1]".
            const std::string id = Id(std::string(row.field) + "[" + std::to_string(j) + "]");
            changed = ULong(id, (level.*row.list)[j], row.key) || changed;
        }
        return changed;
    }

    // Ids nest: "levelData[4]" with "_objectives[0]" gives "levelData[4]._objectives[0]", which
    // becomes the debug id of the objective's own reader, so its count is named
    // "levelData[4]._objectives[0]._count".
    std::string Id(std::string_view field) const { return _debugId + "." + std::string(field); }

private:
    template <class Owner>
    bool Convert(Owner& owner, const Flag<Owner>& kind, const std::string& id, std::string_view key) const {
        return RemoteConfigFacade::SetBoolHelper(id, owner.*kind.member, _json, key);
    }
    template <class Owner>
    bool Convert(Owner& owner, const Whole<Owner>& kind, const std::string& id, std::string_view key) const {
        return RemoteConfigFacade::SetIntHelper(id, owner.*kind.member, _json, key, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
    }
    template <class Owner>
    bool Convert(Owner& owner, const DeckCount<Owner>& kind, const std::string& id, std::string_view key) const {
        int& count = owner.*kind.member;
        // Remembered so that the result compares the value before reading with the value after
        // capping. A field already at the maximum that reads a larger number is warned about and
        // capped, yet reports no change.
        const int before = count;
        // Reads through the Whole overload with the full int range; its result is dropped because
        // the cap below may still alter the value.
        Convert(owner, Whole<Owner>{kind.member}, id, key);
        if (count > Deck::MAX_CARDS_OF_A_KIND) {
            engine::Log::Warning(std::string(LevelData::DEBUG_LOG_PREFIX) + "Too many cards per deck: var='" + id +
                                 "', max=" + std::to_string(Deck::MAX_CARDS_OF_A_KIND) +
                                 ", new=" + std::to_string(count) + "; capped");
            count = Deck::MAX_CARDS_OF_A_KIND;
        }
        return count != before;
    }
    template <class Owner>
    bool Convert(Owner& owner, const Real<Owner>& kind, const std::string& id, std::string_view key) const {
        // lowest() is the most negative float; min() would be the smallest positive normal one and
        // would shut out zero and negative values.
        return RemoteConfigFacade::SetFloatHelper(id, owner.*kind.member, _json, key,
                                                  std::numeric_limits<float>::lowest(),
                                                  std::numeric_limits<float>::max());
    }
    template <class Owner>
    bool Convert(Owner& owner, const Count<Owner>& kind, const std::string& id, std::string_view key) const {
        return ULong(id, owner.*kind.member, key);
    }
    template <class Owner>
    bool Convert(Owner& owner, const Text<Owner>& kind, const std::string& id, std::string_view key) const {
        return RemoteConfigFacade::SetStringHelper(id, owner.*kind.member, _json, key, false);
    }
    template <class Owner>
    bool Convert(Owner& owner, const Picture<Owner>& kind, const std::string& /*id*/, std::string_view key) const {
        std::string name;
        // A missing key or a value that is not a string keeps the current picture, while a string
        // always replaces it, even when the finder returns the empty name.
        if (!_json || !_json->IsObject() || !Extensions::TryGetStringChildValue(_json, key, name)) return false;
        SpriteName sprite = _findSprite ? _findSprite(name) : SpriteName();
        return Assign(owner.*kind.member, std::move(sprite));
    }
    template <class Owner>
    bool Convert(Owner& owner, const ObjectiveType<Owner>& kind, const std::string& id, std::string_view key) const {
        return RemoteConfigFacade::SetEnumHelper<GameDefines::eLevelObjective>(
            id, owner.*kind.member, _json, key, ParseMember<GameDefines::eLevelObjective>);
    }

    // Shared by the Count rows and the star entries; the range is all of uint64_t.
    bool ULong(const std::string& id, uint64_t& var, std::string_view key) const {
        return RemoteConfigFacade::SetULongHelper(id, var, _json, key, 0, std::numeric_limits<uint64_t>::max());
    }

    // Design data names one member: numbers without a member and lists of names are refused.
    template <class T>
    static bool ParseMember(const std::string& text, T& value) {
        return BraskEngine::EnumUtils::ToEnumMember(text, value);
    }

    // The id is an owned copy, so a reader may be built from a temporary string, as
    // CreateFromJson's id is.
    std::string _debugId;
    JsonNodePtr _json;
    SpriteFinder _findSprite;
};

#undef FIELD_ROW

bool Level::RefuseAvalancheOverHiddenSlots(std::string_view debugId) {
    // An avalanche moves the cards over every slot object, shown or not: with fewer slots shown its cards
    // would reach a slot the player cannot see. (A count outside 0..3 plays with every slot shown.)
    constexpr int SLOTS = ControllerRound::MAX_NUMBER_OF_HANDS;
    // Zero shown hands counts as too few, while a negative number or one of at least SLOTS passes.
    // With AvalancheMoves 5, NumberOfHands 2 loses the avalanche and NumberOfHands 3 keeps it when
    // SLOTS is 3.
    if (_avalancheMoves == 0 || _numberOfHands < 0 || _numberOfHands >= SLOTS) return false;
    engine::Log::Warning(
        std::string(LevelData::DEBUG_LOG_PREFIX) + std::string(debugId) + ": An avalanche needs all " +
        std::to_string(SLOTS) + " hand slots shown: AvalancheMoves=" + std::to_string(_avalancheMoves) +
        " with NumberOfHands=" + std::to_string(_numberOfHands) + "; the level's avalanche is refused");
    // Cleared after the warning, which still prints the refused number. Zero is the value that the
    // test above takes as no avalanche, so a second call returns false.
    _avalancheMoves = 0;
    return true;
}

// Applies the keys on top of the current values. Configure of the level calls this on a fresh
// objective, so there the starting point is NONE with a count of 0.
bool Level::LevelObjective::Configure(std::string_view debugId, const JsonNodePtr& json) {
    return Reader(debugId, json).Apply(*this, Reader::ObjectiveRows());
}

// The index serves only to name the level in messages, as in "levelData[4]". The result of
// Configure is not passed on: a null node or one of a refused kind still yields a level, with its
// constructor values.
std::shared_ptr<Level> Level::CreateFromJson(int index, const JsonNodePtr& json,
                                             const FeatureUnlockFinder& findFeatureUnlocks,
                                             const SpriteFinder& findSprite) {
    auto level = std::make_shared<Level>();
    level->Configure("levelData[" + std::to_string(index) + "]", json, findFeatureUnlocks, findSprite);
    return level;
}

bool Level::Configure(std::string_view debugId, const JsonNodePtr& levelJson,
                      const FeatureUnlockFinder& findFeatureUnlocks, const SpriteFinder& findSprite) {
    // Refused input returns before any field is touched, so the level keeps its former state as a
    // whole.
    if (!levelJson || !(levelJson->IsObject() || levelJson->Kind() == BraskEngine::JsonNodeType::None)) return false;
    const JsonNodePtr json =
        levelJson->IsObject() ? levelJson : BraskEngine::JsonNode::Make(BraskEngine::JsonNodeType::Object);
    const Reader read(debugId, json, findSprite);

    // Kept as an optional until the unlock lookup near the end. The label cannot stand in for it
    // there, since it gains the description and the hard mark on the way.
    const std::optional<std::string> name = StringMember(json, "Name");
    std::string label = name.value_or("");
    if (const std::optional<std::string> description = StringMember(json, "Description")) {
        label += " (" + *description + ")";
    }

    bool changed = read.Apply(*this, Reader::MapRows());

    // Built afresh from default objectives, so nothing carries over from the former list; it ends
    // up empty if no element is kept.
    std::vector<LevelObjective> objectives;
    changed = RemoteConfigFacade::ProcessArrayHelper(
                  Extensions::TryGet(json, "Objectives"),
                  [&](int j, const JsonNodePtr& element) {
                      // The id uses the position in the JSON array, not in the stored list. When
                      // element 0 has type NONE and is dropped, element 1 is stored first but
                      // still named "_objectives[1]".
                      LevelObjective objective;
                      const bool configured =
                          objective.Configure(read.Id("_objectives[" + std::to_string(j) + "]"), element);
                      if (objective._pOjectiveType() != GameDefines::eLevelObjective::NONE) {
                          objectives.push_back(objective);
                      }
                      return configured;
                  }) ||
              changed;
    // The sizes must be compared before the move below empties the new list. This catches
    // objectives that went away: from two to none, no element is left to report a change.
    changed = objectives.size() != _objectives.size() || changed;
    _objectives = std::move(objectives);

    changed = read.Apply(*this, Reader::LimitRows()) || changed;
    // The flags are derived, not read: a limit of zero or less means no limit. They must follow
    // LimitRows, or they would reflect the former limits. MovesLimit 20 sets _hasMovesLimit,
    // MovesLimit 0 clears it.
    changed = Assign(_hasTimeLimit, _timeLimit > 0) || changed;
    changed = Assign(_hasMovesLimit, _movesLimit > 0) || changed;
    // Tested only now because LimitRows sets the mark. "Name" "Canyon" with "Description"
    // "Flushes" on a hard level makes the label "Canyon (Flushes) (Hard)".
    if (_isHard) label += " (Hard)";

    const JsonNodePtr stars = Extensions::TryGet(json, "Stars");
    // A missing "Stars" or one that is not an array counts as no stars, which leaves the three
    // lists empty.
    const size_t starCount = stars && stars->IsArray() ? stars->Count() : 0;
    // Must precede the resizing below. One list can speak for all three, since they start with
    // three entries and are always resized together.
    changed = starCount != _starScores.size() || changed;
    // Gives the lists one length, so an index is valid in all of them, and wipes the old values:
    // entries start from 0, not from the constructor's 1000, 2000 and 3000 coins. Two elements
    // make three lists of two entries.
    for (const StarRow& row : Reader::StarRows()) (this->*row.list).assign(starCount, 0);
    RemoteConfigFacade::ProcessArrayHelper(stars, [&](int j, const JsonNodePtr& element) {
        // A reader looks up keys in the node it was built with, so each star element needs its
        // own. It keeps the level's debug id, as ApplyStar adds the index itself.
        return Reader(debugId, element).ApplyStar(*this, static_cast<size_t>(j));
    });

    changed = read.Apply(*this, Reader::RoundRows()) || changed;
    // Runs after RoundRows so that it judges the values just read, in whichever order their keys
    // stand in the JSON.
    changed = RefuseAvalancheOverHiddenSlots(debugId) || changed;

    std::vector<GameDefines::eFeature> unlocks;
    // The finder gets the bare "Name", not the label. Without a name or a finder the list stays
    // empty, and the assignment below then replaces even the constructor's single NONE entry.
    if (name && findFeatureUnlocks) unlocks = findFeatureUnlocks(*name);
    changed = Assign(_completeUnlocks, std::move(unlocks)) || changed;

    // Last, because the label was put together across the steps above; it is moved from here and
    // must not be used afterwards.
    changed = Assign(_name, std::move(label)) || changed;
    return changed;
}
