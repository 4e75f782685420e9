/*
 * Checks that templates which refer to themselves, directly or through others, are cut at the
 * reference that closes the loop. Template and scene files are written to a temporary folder, an
 * engine is pointed at it, and loading goes through LoadTemplate or LoadScene. Each test then
 * looks at the objects built and at the logged chain of names. A template is found to be in a loop
 * when it is asked for while its own load is still running, so the chain starts with the one
 * loaded first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using testing_support::TraceComponent;

namespace {

// Only the path is taken from the folder, so the folder has to outlive the engine that reads from
// it. Startup hooks are off to keep the engine to what the test itself loads.
engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.runStartupHooks = false;
    return settings;
}

// A template file holding one object entry.
std::string TemplateFile(const std::string& object) { return R"({"object": )" + object + "}"; }

// One loop of templates and what must be left of it. Each case sets either missingChild or
// emptyTargetAt and leaves the other null, so one of the two checks is skipped.
struct LoopCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> templates;  // path, object entry
    const char* chain;
    // What the loaded "A" holds in place of the refused reference: a child path that must be missing, or
    // the path of the object whose trace component's _target must be empty ("" for A itself); null if not.
    const char* missingChild;
    const char* emptyTargetAt;
};

// Each case gets its own folder and engine, so no template loaded by one case is still held in the
// next.
class TemplateLoopTests : public ::testing::TestWithParam<LoopCase> {
protected:
    // The engine is already built when this body runs. That is early enough, because the templates
    // are read only when the test asks for them.
    TemplateLoopTests() {
        for (const auto& [path, object] : GetParam().templates)
            _assets.Write("resources/" + path + ".json", TemplateFile(object));
    }

    // Must stay above _engine, whose initializer uses it. The reverse order of destruction also
    // keeps the folder until the engine is gone.
    testing_support::TempFolder _assets;
    engine::Engine _engine{Settings(_assets)};
};

// Loading A succeeds in spite of the loop: only the closing reference is dropped, and the objects
// around it are kept.
TEST_P(TemplateLoopTests, TheReferenceClosingTheLoopStaysEmptyAndTheChainIsLogged) {
    const LoopCase& c = GetParam();
    engine::LogCapture log;
    const engine::GameObject* a = _engine.GetResources().LoadTemplate("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string("[Resources] Template 'A' refers to itself: ") + c.chain),
              1u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);  // no "not found" besides
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
    if (c.missingChild != nullptr) {
        EXPECT_EQ(a->FindChild(c.missingChild), nullptr);
    }
    if (c.emptyTargetAt != nullptr) {
        // An empty path stands for A itself. Otherwise it leads down through the children, so
        // "B/C" is the child C of the child B.
        const engine::GameObject* holder = *c.emptyTargetAt == '\0' ? a : a->FindChild(c.emptyTargetAt);
        ASSERT_NE(holder, nullptr);
        // Checked before the next line follows the pointer. A missing component would be a
        // different failure from an empty target.
        ASSERT_NE(holder->GetComponent<TraceComponent>(), nullptr);
        EXPECT_FALSE(holder->GetComponent<TraceComponent>()->_target);
    }
    // Loaded once: a second load neither rebuilds nor logs again.
    EXPECT_EQ(_engine.GetResources().LoadTemplate("A"), a);
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
}

// In the longest case A loads B, B loads C, and the field in C asks for A, which is still loading.
// The chain is then "A -> B -> C -> A", and the component at "B/C" keeps an empty _target. The
// last argument names each case, and the test library accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(
    Loops, TemplateLoopTests,
    ::testing::Values(
        LoopCase{"ChildIsItself",
                 {{"A", R"({"name": "A", "children": [{"template": "A", "name": "Self"}]})"}},
                 "A -> A",
                 "Self",
                 nullptr},
        LoopCase{"FieldIsItself",
                 {{"A", R"({"name": "A", "components": [{"type": "TraceComponent", "_target": {"template": "A"}}]})"}},
                 "A -> A",
                 nullptr,
                 ""},
        LoopCase{"ThroughAnother",
                 {{"A", R"({"name": "A", "children": [{"template": "B", "name": "B"}]})"},
                  {"B", R"({"name": "B", "children": [{"template": "A", "name": "BackToA"}]})"}},
                 "A -> B -> A",
                 "B/BackToA",
                 nullptr},
        LoopCase{"ThroughTwoOthersByField",
                 {{"A", R"({"name": "A", "children": [{"template": "B", "name": "B"}]})"},
                  {"B", R"({"name": "B", "children": [{"template": "C", "name": "C"}]})"},
                  {"C", R"({"name": "C", "components": [{"type": "TraceComponent", "_target": {"template": "A"}}]})"}},
                 "A -> B -> C -> A",
                 nullptr,
                 "B/C"}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

// Here the root itself is the closing reference. With nothing left to build the object from, the
// answer is null instead of a template with a part missing.
TEST(TemplateLoadTests, ATemplateThatIsAnInstanceOfItselfIsNone) {
    testing_support::TempFolder assets;
    assets.Write("resources/A.json", TemplateFile(R"({"template": "A", "name": "A"})"));
    engine::Engine engine(Settings(assets));
    engine::LogCapture log;
    EXPECT_EQ(engine.GetResources().LoadTemplate("A"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Resources] Template 'A' refers to itself: A -> A"), 1u);
}

// The loop is found wherever loading starts: a scene's instance of B loads B, then A, whose reference
// back to B is the one refused.
TEST(TemplateLoadTests, AScenePlacingATemplateOfALoopLoadsWithTheLoopCut) {
    testing_support::TempFolder assets;
    // A places B and B places A, so either could be the start. The scene names only B, which
    // decides where the cut falls.
    assets.Write("resources/A.json", TemplateFile(R"({"name": "A", "children": [{"template": "B", "name": "B"}]})"));
    assets.Write("resources/B.json", TemplateFile(R"({"name": "B", "children": [{"template": "A", "name": "A"}]})"));
    assets.Write("scenes/Loop.json", R"({"objects": [{"template": "B", "name": "Placed"}]})");
    engine::Engine engine(Settings(assets));
    engine::LogCapture log;
    ASSERT_TRUE(engine.GetScenes().LoadScene("Loop"));
    const engine::GameObject* placed = engine::GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    // The child A of B is built in full apart from its own child B, the reference that was
    // refused.
    EXPECT_NE(placed->FindChild("A"), nullptr);
    EXPECT_EQ(placed->FindChild("A/B"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Resources] Template 'B' refers to itself: B -> A -> B"), 1u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
}

// Templates registered as code are guarded like those read from files. The inner load answers
// null, and the outer one still completes.
TEST(TemplateLoadTests, ATemplateBuiltInCodeThatLoadsItselfIsRefused) {
    testing_support::TempFolder assets;
    engine::Engine engine(Settings(assets));
    engine::LogCapture log;
    // The builder renames the root only if the inner load was refused, so the name "Refused" read
    // below shows that the builder ran and got null.
    engine.GetResources().RegisterTemplate("Widgets/Self", [&engine](engine::GameObject& root) {
        if (engine.GetResources().LoadTemplate("Widgets/Self") == nullptr) root.SetName("Refused");
    });
    const engine::GameObject* loaded = engine.GetResources().LoadTemplate("Widgets/Self");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Refused");
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Resources] Template 'Widgets/Self' refers to itself: Widgets/Self -> Widgets/Self"),
              1u);
}

}  // namespace
