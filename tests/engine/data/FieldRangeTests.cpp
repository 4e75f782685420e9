/*
 * Checks how numbers from JSON object data are fitted into typed component fields. The fixture
 * wraps a set of fields into a one-object document, reads it with ObjectDataReader and answers the
 * component that came out. One test feeds values that do not fit and expects one exact error line
 * and untouched defaults; the other feeds values at or near the limits and expects no log message
 * at all. The defaults are chosen to differ from the values supplied, so a change or a missed read
 * shows.
 */
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/ObjectData.h"
#include "engine/math/MathJson.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

enum class eShade { RED = 0, GREEN = 1 };
ENGINE_ENUM_NAMES(eShade, RED, GREEN)

// A record inside a component field: its fields are checked one by one.
struct Purse {
    // The same default as in the component, so a refused value inside the record can be told from
    // one that was stored.
    uint64_t coins = 7;
    int gems = 7;
    static void Describe(engine::RecordBuilder<Purse>& r) {
        ENGINE_FIELD(r, coins);
        ENGINE_FIELD(r, gems);
    }
};

// Every field holds 7 (or its like) until data gives it a value it accepts.
class NumberFields : public engine::Component {
    ENGINE_TYPE(NumberFields, engine::Component)
public:
    uint64_t _coins = 7;
    uint32_t _lives = 7;
    int _count = 7;
    int64_t _score = 7;
    float _speed = 7;
    double _rate = 7;
    // GREEN has the number 1, so reading 0 as RED in the accepting test is a visible change.
    eShade _shade = eShade::GREEN;
    // Braces make this a list with the single element 7, not seven zeros.
    std::vector<int> _counts{7};
    Purse _purse;
    engine::Vector3 _place{7, 7, 7};

    static void Describe(engine::TypeBuilder<NumberFields>& t) {
        ENGINE_FIELD(t, _coins);
        ENGINE_FIELD(t, _lives);
        ENGINE_FIELD(t, _count);
        ENGINE_FIELD(t, _score);
        ENGINE_FIELD(t, _speed);
        ENGINE_FIELD(t, _rate);
        ENGINE_FIELD(t, _shade);
        ENGINE_FIELD(t, _counts);
        ENGINE_FIELD(t, _purse);
        ENGINE_FIELD(t, _place);
    }
};
ENGINE_REGISTER_TYPE(NumberFields)

// Reads one component entry from a file named "Numbers.json" and answers the component.
class FieldRangeTests : public ::testing::Test {
protected:
    // Adds the type name to a copy of the given fields, so callers pass only the fields they test.
    // The answered reference points into an object owned by _roots and is good only until the next
    // Read replaces that list.
    NumberFields& Read(const nlohmann::json& fields) {
        nlohmann::json entry = fields;
        entry["type"] = "NumberFields";
        // The pairs of a string and a value become a JSON object, while the explicit array call
        // keeps the outer level a list of one object.
        const nlohmann::json entries = nlohmann::json::array({{{"name", "Holder"}, {"components", {entry}}}});
        engine::ObjectDataReader reader(engine::World::Current(), _engine.GetResources());
        _roots = reader.Read(entries, "Numbers.json");
        // Both steps are unchecked for the caller: at throws if no object was read, and the
        // component is expected to be there.
        return *_roots.at(0)->GetComponent<NumberFields>();
    }

    // Declared before _roots, so the objects are destroyed first, while the engine they were read
    // under still exists.
    engine::Engine _engine;
    std::vector<std::unique_ptr<engine::GameObject>> _roots;
};

}  // namespace

// Runs each bad value alone through Read. A refused element refuses the whole field: for {1, 2,
// 1e300} the vector stays {7, 7, 7} although 1 and 2 would fit.
TEST_F(FieldRangeTests, ANumberOutsideItsFieldsTypeIsRefusedNamingTheFileAndTheFieldKeepsItsDefault) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* error;  // the whole line
    };
    // JSON has no form for NaN or infinity, and the library writes them as null. That is why the
    // expected lines for these two say "null is not a finite number".
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Several values sit just past a limit: 4294967296 is one more than the largest uint32_t,
    // 2147483648 one more than the largest int. A fraction gives a different message from a whole
    // number that is too large, as 2.5 and 1e20 for _count show. For a field inside a record the
    // line names the record type, "Purse.coins", in place of the holder and component.
    const Case cases[] = {
        {"_coins", -100,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._coins: -100 is out of range for a field of type "
         "ulong"},
        {"_coins", -0.5, "[Data] Numbers.json: Bad value for Holder (NumberFields)._coins: -0.5 is not a whole number"},
        {"_lives", 4294967296u,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._lives: 4294967296 is out of range for a field of "
         "type uint"},
        {"_count", 1e20,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._count: 1e+20 is out of range for a field of type "
         "int"},
        {"_count", 2147483648LL,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._count: 2147483648 is out of range for a field of "
         "type int"},
        {"_count", 2.5, "[Data] Numbers.json: Bad value for Holder (NumberFields)._count: 2.5 is not a whole number"},
        {"_count", "12",
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._count: a number is expected, not \"12\""},
        {"_score", 9.3e18,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._score: 9.3e+18 is out of range for a field of type "
         "long"},
        {"_score", 18446744073709551615u,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._score: 18446744073709551615 is out of range for a "
         "field of type long"},
        {"_speed", 1e300,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._speed: 1e+300 is out of range for a field of type "
         "float"},
        {"_speed", nan, "[Data] Numbers.json: Bad value for Holder (NumberFields)._speed: null is not a finite number"},
        {"_rate", inf, "[Data] Numbers.json: Bad value for Holder (NumberFields)._rate: null is not a finite number"},
        {"_shade", 1e20,
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._shade: no enumerator has the number 1e+20"},
        {"_counts",
         {1, -1e20},
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._counts: -1e+20 is out of range for a field of type "
         "int"},
        {"_purse",
         {{"coins", -100}, {"gems", 3}},
         "[Data] Numbers.json: Bad value for Purse.coins: -100 is out of range for a field of type ulong"},
        {"_place",
         {1, 2, 1e300},
         "[Data] Numbers.json: Bad value for Holder (NumberFields)._place: 1e+300 is out of range for a field of type "
         "float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A new capture for each case, so the counts of one below cover this case alone.
        engine::LogCapture log;
        const NumberFields& fields = Read({{c.field, c.value}});
        // The full text must match once, and the total must also be one, so a second message about
        // the same value would fail the test.
        EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1u)
            << (log.Messages().empty() ? "" : log.Messages()[0].message);
        EXPECT_EQ(log.Messages().size(), 1u);
        // The fields beside the refused one are compared too, since an error in one must not
        // disturb its neighbours.
        EXPECT_EQ(fields._coins, 7u);
        EXPECT_EQ(fields._lives, 7u);
        EXPECT_EQ(fields._count, 7);
        EXPECT_EQ(fields._score, 7);
        EXPECT_EQ(fields._speed, 7.0f);
        EXPECT_EQ(fields._rate, 7.0);
        EXPECT_EQ(fields._shade, eShade::GREEN);
        EXPECT_EQ(fields._counts, std::vector<int>{7});
        EXPECT_EQ(fields._purse.coins, 7u);
        EXPECT_EQ(fields._place, (engine::Vector3{7, 7, 7}));
    }
}

TEST_F(FieldRangeTests, NumbersWithinTheirFieldsTypesAreRead) {
    engine::LogCapture log;
    const NumberFields& fields = Read({{"_coins", 18446744073709551615u},
                                       {"_lives", 4294967295u},
                                       {"_count", -2147483648LL},
                                       {"_score", -9.2e18},
                                       {"_speed", -3.4e38},
                                       {"_rate", 1e300},
                                       {"_shade", 0},
                                       {"_counts", {3.0, -4}},
                                       {"_purse", {{"coins", 12.0}, {"gems", -2}}},
                                       {"_place", {1, 2.5, -3}}});
    // The message after << is evaluated only when the expectation fails, so indexing the first
    // entry is not reached with an empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0].message;
    EXPECT_EQ(fields._coins, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(fields._lives, 4294967295u);
    EXPECT_EQ(fields._count, std::numeric_limits<int>::min());
    EXPECT_EQ(fields._score, -9200000000000000000LL);
    // The value is inside the float range, whose lowest number is about -3.4028e38, and is stored
    // rounded to the nearest float.
    EXPECT_EQ(fields._speed, -3.4e38f);
    EXPECT_EQ(fields._rate, 1e300);
    EXPECT_EQ(fields._shade, eShade::RED);
    EXPECT_EQ(fields._counts, (std::vector<int>{3, -4}));
    EXPECT_EQ(fields._purse.coins, 12u);
    EXPECT_EQ(fields._purse.gems, -2);
    EXPECT_EQ(fields._place, (engine::Vector3{1, 2.5f, -3}));
}
