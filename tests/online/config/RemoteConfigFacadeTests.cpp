/*
 * Tests the configuration component in two halves. The static helpers copy one JSON value into a
 * field and return true only if the field changed; a refused value leaves the field alone, and the
 * log tells a number out of range from a value of the wrong kind. The other half creates the
 * component in a small engine, loads its built-in configuration from a text resource, and follows
 * it from not ready to ready, by Init or by the start-up calls. Readiness and the instance are
 * static, so the tests also cover a second Init and a second component.
 */
#include "online/config/RemoteConfigFacade.h"

#include "utilities/json/JsonExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::JsonNodePtr;
using BraskEngine::BaaS::RemoteConfigFacade;

namespace {

JsonNodePtr Json(std::string_view text) { return BraskEngine::Extensions::LoadJson(text); }

// A lone scalar: JSON texts hold an object or an array.
template <class T>
JsonNodePtr Value(T value) {
    return BraskEngine::JsonNode::Make(value);
}

class RemoteConfigHelperTests : public ::testing::Test {
protected:
    // No engine is built here: the helpers are static and need just their arguments. Tests that
    // count all messages rely on this capture starting empty.
    engine::LogCapture _log;
};

// A facade in a scene whose built-in configuration is a text resource.
class RemoteConfigFacadeTests : public ::testing::Test {
protected:
    // Settings writes the resource files into the folder before the engine is constructed, so they
    // are there when the engine starts.
    RemoteConfigFacadeTests() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        assets.Write("resources/Config/balancing.json", R"({"APIVersion": 1, "Levels": [{"Name": "A"}]})");
        // Here "Levels" sits inside an element of the array, not at the top, which tells a lookup
        // on the root from a search through the tree.
        assets.Write("resources/Config/array.json", R"([{"Levels": []}])");
        assets.Write("resources/Config/ArrayFacade.json", R"({"object": {"name": "Config", "components": [
            {"type": "RemoteConfigFacade", "_useStaticConfig": true, "_staticConfigJson": "Config/array.json"}]}})");
        assets.Write("resources/Config/Facade.json", R"({"object": {"name": "Config", "components": [
            {"type": "RemoteConfigFacade", "_useStaticConfig": true, "_staticConfigJson": "Config/balancing.json"}]}})");
        return settings;
    }

    // Both templates name their object "Config"; the new name lets a test find one of two facades
    // again. The scene owns the component, so the reference holds only as long as the object does,
    // which for a second facade is until the next step.
    RemoteConfigFacade& MakeFacade(const std::string& name = "Config", const std::string& path = "Config/Facade") {
        engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate(path));
        object.SetName(name);
        return *object.GetComponent<RemoteConfigFacade>();
    }

    // Must stay above _engine: the constructor hands this folder to Settings while the engine is
    // being built, and the folder has to outlive the engine.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

}  // namespace

TEST_F(RemoteConfigHelperTests, IntHelperTakesNumbersInRangeAndReportsChanges) {
    int value = 0;
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_TRUE(RemoteConfigFacade::SetIntHelper("x", value, Json(R"({"v": 2.9})"), "v", -10, 10));
    EXPECT_EQ(value, 2);
    // A number written as a string is the wrong kind and is refused without a message.
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, Json(R"({"v": "5"})"), "v", -10, 10));
    value = 7;
    // The value is valid but equal to the field, so the answer is false: the result means
    // "changed", not "accepted".
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, Json(R"({"v": 7})"), "v", -10, 10));
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, Json(R"({"w": 3})"), "v", -10, 10));
    // Numbers beyond a bound are refused, not clamped: -11 and 12 against -10 to 10 leave the
    // field at 7, and each error names the bound that was broken.
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("lvl._count", value, Json(R"({"v": -11})"), "v", -10, 10));
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("lvl._count", value, Json(R"({"v": 12})"), "v", -10, 10));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[RemoteConfigFacade] Invalid value: var='lvl._count', min=-10, new=-11"),
        1u);
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[RemoteConfigFacade] Invalid value: var='lvl._count', max=10, new=12"), 1u);
    // Exactly the two range errors, which proves that the wrong kind, the equal value and the
    // missing key above stayed silent.
    EXPECT_EQ(_log.Messages().size(), 2u);
}

TEST_F(RemoteConfigHelperTests, EachHelperAcceptsOnlyItsKinds) {
    bool flag = false;
    // An empty key means the node itself instead of a member of it. The number 1 does not pass for
    // true.
    EXPECT_FALSE(RemoteConfigFacade::SetBoolHelper("b", flag, Value(1), ""));
    EXPECT_TRUE(RemoteConfigFacade::SetBoolHelper("b", flag, Value(true), ""));
    EXPECT_TRUE(flag);
    float real = 0;
    EXPECT_FALSE(RemoteConfigFacade::SetFloatHelper("f", real, Value("0.5"), "", -1, 1));
    EXPECT_TRUE(RemoteConfigFacade::SetFloatHelper("f", real, Value(0.5), "", -1, 1));
    EXPECT_FLOAT_EQ(real, 0.5f);
    uint64_t count = 0;
    // Fractions are cut for the unsigned field too, so 5000.7 gives 5000.
    EXPECT_TRUE(RemoteConfigFacade::SetULongHelper("u", count, Value(5000.7), "", 0, UINT64_MAX));
    EXPECT_EQ(count, 5000u);
    std::string text = "old";
    // The last argument allows a number to be turned into text: the same 12 is refused with false
    // and becomes "12" with true.
    EXPECT_FALSE(RemoteConfigFacade::SetStringHelper("s", text, Value(12), "", false));
    EXPECT_TRUE(RemoteConfigFacade::SetStringHelper("s", text, Value(12), "", true));
    EXPECT_EQ(text, "12");
    EXPECT_TRUE(RemoteConfigFacade::SetStringHelper("s", text, Value("new"), "", false));
    EXPECT_FALSE(RemoteConfigFacade::SetStringHelper("s", text, Value("new"), "", false));
    EXPECT_TRUE(_log.Messages().empty());
}

TEST_F(RemoteConfigHelperTests, TheUnsignedHelperRefusesNegativeNumbersAloudAndKeepsTheField) {
    struct Case {
        const char* json;
        // A null here does assert silence: the loop expects exactly zero messages for such a row.
        const char* error;  // null: no message
        bool changed;
        uint64_t value;
    };
    // The rows sit at the edges. The lowest 64-bit integer must appear unchanged in the message
    // and not wrap to a large positive number. -0.5 must be refused before its fraction is cut,
    // since cutting first would make it a valid 0. The largest unsigned value lies beyond the
    // signed range and must arrive exact. The string "-1" is the wrong kind, so it is refused
    // quietly.
    const Case cases[] = {
        {R"({"v": -100})", "[RemoteConfigFacade] Invalid value: var='lvl._starCoinBonus[0]', min=0, new=-100", false,
         7},
        {R"({"v": -9223372036854775808})",
         "[RemoteConfigFacade] Invalid value: var='lvl._starCoinBonus[0]', min=0, new=-9223372036854775808", false, 7},
        {R"({"v": -0.5})", "[RemoteConfigFacade] Invalid value: var='lvl._starCoinBonus[0]', min=0, new=-0.5", false,
         7},
        {R"({"v": 0})", nullptr, true, 0},
        {R"({"v": 18446744073709551615})", nullptr, true, UINT64_MAX},
        {R"({"v": "-1"})", nullptr, false, 7},
    };
    for (const Case& c : cases) {
        _log.Clear();
        // Starting at 7 makes both results visible: the row with 0 counts as a change, and a
        // refused row must still hold 7.
        uint64_t value = 7;
        EXPECT_EQ(RemoteConfigFacade::SetULongHelper("lvl._starCoinBonus[0]", value, Json(c.json), "v", 0, UINT64_MAX),
                  c.changed)
            << c.json;
        EXPECT_EQ(value, c.value) << c.json;
        if (c.error != nullptr) {
            EXPECT_EQ(_log.Count(engine::LogType::Error, c.error), 1u) << c.json;
        }
        EXPECT_EQ(_log.Messages().size(), c.error != nullptr ? 1u : 0u) << c.json;
    }
    // The message names the helper's own lower bound.
    uint64_t value = 7;
    EXPECT_FALSE(RemoteConfigFacade::SetULongHelper("u", value, Value(-3), "", 5, 10));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[RemoteConfigFacade] Invalid value: var='u', min=5, new=-3"), 1u);
}

TEST_F(RemoteConfigHelperTests, EnumHelperNeedsANonEmptyStringThatParses) {
    // Writes the value only on success and compares by exact case, so "two" fails here because of
    // this parser.
    const RemoteConfigFacade::DGetEnumFromString<int> parse = [](const std::string& s, int& value) {
        if (s != "TWO") return false;
        value = 2;
        return true;
    };
    int value = 0;
    EXPECT_FALSE(RemoteConfigFacade::SetEnumHelper("e", value, Json(R"({"k": ""})"), "k", parse));
    EXPECT_FALSE(RemoteConfigFacade::SetEnumHelper("e", value, Json(R"({"k": "two"})"), "k", parse));
    // The number 2 equals the value behind "TWO" but is no string, so it is refused.
    EXPECT_FALSE(RemoteConfigFacade::SetEnumHelper("e", value, Json(R"({"k": 2})"), "k", parse));
    EXPECT_TRUE(RemoteConfigFacade::SetEnumHelper("e", value, Json(R"({"k": "TWO"})"), "k", parse));
    EXPECT_EQ(value, 2);
    // The text parses, but the field already holds 2, so nothing changes.
    EXPECT_FALSE(RemoteConfigFacade::SetEnumHelper("e", value, Json(R"({"k": "TWO"})"), "k", parse));
}

TEST_F(RemoteConfigHelperTests, AKeyIntoAnythingButAnObjectLogsItsKind) {
    int value = 0;
    // Looking up a key needs an object. An array and a number each log the kind they are, while a
    // null node is refused silently, so three calls leave two messages.
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, Json(R"([{"v": 1}])"), "v", 0, 10));
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, Value(3), "v", 0, 10));
    EXPECT_FALSE(RemoteConfigFacade::SetIntHelper("x", value, nullptr, "v", 0, 10));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[RemoteConfigFacade] Expected JsonData type 'Object'; got 'Array'"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[RemoteConfigFacade] Expected JsonData type 'Object'; got 'Int'"),
              1u);
    EXPECT_EQ(_log.Messages().size(), 2u);
}

TEST_F(RemoteConfigHelperTests, ProcessArrayHelperVisitsEveryElementAndOrsTheAnswers) {
    // The visitor answers true for index 0 alone. That 1 and 2 are visited as well shows that a
    // true does not end the loop, and the overall true shows that later answers of false do not
    // overwrite it.
    std::vector<int> visited;
    const RemoteConfigFacade::DOnProcessArrayElement<int> visit = [&visited](int index, const JsonNodePtr&) {
        visited.push_back(index);
        return index == 0;
    };
    EXPECT_TRUE(RemoteConfigFacade::ProcessArrayHelper(Json(R"([{"v": 10}, {"v": 20}, {"v": 30}])"), visit));
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    visited.clear();
    // An empty array, an object, a null node and an empty visitor all give false without a visit.
    // The visitor is cleared of earlier indexes first, so the last check covers just these calls.
    EXPECT_FALSE(
        RemoteConfigFacade::ProcessArrayHelper(BraskEngine::JsonNode::Make(BraskEngine::JsonNodeType::Array), visit));
    EXPECT_FALSE(RemoteConfigFacade::ProcessArrayHelper(Json(R"({"a": 1})"), visit));
    EXPECT_FALSE(RemoteConfigFacade::ProcessArrayHelper(nullptr, visit));
    EXPECT_FALSE(RemoteConfigFacade::ProcessArrayHelper(Json(R"([{"v": 1}])"), {}));
    EXPECT_TRUE(visited.empty());
}

TEST_F(RemoteConfigHelperTests, ProcessArrayHelperByIdSkipsElementsWithoutIdOrData) {
    std::vector<std::string> visited;
    // Records each id with its data and answers false, so the overall result below is false even
    // though elements were visited.
    const RemoteConfigFacade::DOnProcessArrayElement<std::string> visit = [&visited](const std::string& id,
                                                                                     const JsonNodePtr& data) {
        visited.push_back(id + "=" + data->ToString());
        return false;
    };
    // Two of the five elements are complete. 7 is no object, the second id is a number instead of
    // a string, and "b" has no data; these are skipped and the loop still reaches "c".
    const JsonNodePtr array =
        Json(R"([{"id": "a", "d": 1}, 7, {"id": 3, "d": 2}, {"id": "b"}, {"id": "c", "d": "x"}])");
    EXPECT_FALSE(RemoteConfigFacade::ProcessArrayHelper(array, "id", "d", visit));
    EXPECT_EQ(visited, (std::vector<std::string>{"a=1", "c=x"}));
    // The id message is expected once, although both 7 and the element with id 3 lack a usable id.
    // The data message comes from "b".
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[RemoteConfigFacade] [IterateArrayHelper] Null or empty elementId"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[RemoteConfigFacade] [IterateArrayHelper] Failed to find elementDataKey: d"),
              1u);
}

TEST_F(RemoteConfigFacadeTests, TheBuiltInConfigurationBecomesReadyOnceAndItsSectionsCanBeRead) {
    EXPECT_FALSE(RemoteConfigFacade::_pIsConfigDataReady());
    RemoteConfigFacade& facade = MakeFacade();
    // The instance is set as soon as the object is created, before Init; the configuration is not.
    // Asking for a section at this point gives null and does not load anything.
    EXPECT_EQ(RemoteConfigFacade::_pInstance(), &facade);
    EXPECT_EQ(facade.GetConfigDataSection("Levels"), nullptr);
    EXPECT_FALSE(RemoteConfigFacade::_pIsConfigDataReady());
    int raised = 0;
    const engine::Delegate<void()> onReady = [&raised] { ++raised; };
    RemoteConfigFacade::OnConfigDataReady().Subscribe(onReady);
    bool completed = false;
    // With a built-in configuration alone, Init finishes inside the call: the checks below follow
    // without a single engine step.
    facade.Init([&completed] { completed = true; });
    // The event is static and outlives the test, while the handler points at a local counter, so
    // it has to be taken off before the function returns.
    RemoteConfigFacade::OnConfigDataReady().Unsubscribe(onReady);
    EXPECT_TRUE(completed);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(RemoteConfigFacade::_pIsConfigDataReady());
    // ASSERT stops the test on null, which protects the dereference in the next line.
    ASSERT_NE(facade.GetConfigDataSection("Levels"), nullptr);
    EXPECT_TRUE(facade.GetConfigDataSection("Levels")->IsArray());
    EXPECT_EQ(facade.GetConfigDataSection("Features"), nullptr);
}

TEST_F(RemoteConfigFacadeTests, ASecondInitAnnouncesNothingAndKeepsTheConfigurationInForce) {
    RemoteConfigFacade& facade = MakeFacade();
    int raised = 0;
    const engine::Delegate<void()> onReady = [&raised] { ++raised; };
    RemoteConfigFacade::OnConfigDataReady().Subscribe(onReady);
    facade.Init({});
    // Kept to compare with later, when it must still be the node in force.
    const JsonNodePtr inForce = facade._pConfigData();
    // The resource now differs from what was loaded, so a second load would yield other data.
    _assets.Write("resources/Config/balancing.json", R"({"Levels": []})");
    // Starts after the first Init, so the two warnings expected below come from the second Init
    // and from OnStartInitialising.
    engine::LogCapture log;
    int completed = 0;
    // The caller still gets its callback though nothing is loaded, so code waiting on a repeated
    // Init does not hang. The ready event, in contrast, stays at one.
    facade.Init([&completed] { ++completed; });
    facade.OnStartInitialising();
    RemoteConfigFacade::OnConfigDataReady().Unsubscribe(onReady);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(facade._pConfigData(), inForce);
    EXPECT_EQ(facade._pInitialisationState(), BraskEngine::InitialisationState::FINISHED);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[RemoteConfigFacade] Init: The configuration is ready already; it stays as it is"),
              2u);
}

TEST_F(RemoteConfigFacadeTests, AConfigurationThatIsNoObjectHasNoSections) {
    RemoteConfigFacade& facade = MakeFacade("Config", "Config/ArrayFacade");
    facade.Init({});
    // Ready means that a configuration was loaded, not that it has sections: an array at the root
    // counts as loaded, and a lookup by name then gives null.
    EXPECT_TRUE(RemoteConfigFacade::_pIsConfigDataReady());
    EXPECT_NE(facade._pConfigData(), nullptr);
    EXPECT_EQ(facade.GetConfigDataSection("Levels"), nullptr);
}

TEST_F(RemoteConfigFacadeTests, ASecondFacadeRemovesItself) {
    RemoteConfigFacade& first = MakeFacade("First");
    engine::LogCapture log;
    // The error is logged while the object is being created, but the object itself is gone only
    // after the next step, so the search for it waits until then.
    MakeFacade("Second");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigFacade] Singleton instance already exists"), 1u);
    _engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(RemoteConfigFacade::_pInstance(), &first);
}

TEST_F(RemoteConfigFacadeTests, AsAStartUpTargetItFinishesWhenTheBuiltInConfigurationIsReady) {
    RemoteConfigFacade& facade = MakeFacade();
    EXPECT_EQ(facade._pInitialisationState(), BraskEngine::InitialisationState::WAITING_TO_START);
    // Does the work of Init without the test calling it. The built-in configuration loads within
    // this call, so the state goes from WAITING_TO_START to FINISHED at once.
    facade.OnStartInitialising();
    EXPECT_TRUE(RemoteConfigFacade::_pIsConfigDataReady());
    EXPECT_EQ(facade._pInitialisationState(), BraskEngine::InitialisationState::FINISHED);
    // An update after the end must keep answering FINISHED, so a start-up queue that polls once
    // more gets the same state.
    EXPECT_EQ(facade.OnUpdateInitialising(), BraskEngine::InitialisationState::FINISHED);
}
