/*
 * Loads scenes and templates from JSON files in a temporary folder, or from registered code, and
 * checks what ends up in the world. The fixture writes the files before it constructs the engine,
 * then each test loads by name and inspects objects, the captured log and the callback trace of
 * TraceComponent. That trace is static and outlives a test, so it is cleared on construction and
 * drained with Take. Small probe components record whether creation waits for the whole scene and
 * which object a reference resolves to. Start-up hooks have their own trace and are exercised
 * through Boot on a separate engine.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StartupHooks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TraceComponent;

namespace {

using Trace = std::vector<std::string>;

// Records at its creation whether another object of the scene already exists.
class Probe : public engine::Component {
    ENGINE_TYPE(Probe, engine::Component)
public:
    // Makes _lookFor settable from scene data. _foundAtCreation is left out because it is a
    // result, not an input.
    static void Describe(engine::TypeBuilder<Probe>& type) { ENGINE_FIELD(type, _lookFor); }
    std::string _lookFor;
    bool _foundAtCreation = false;

protected:
    // Depends on _lookFor being filled in before OnCreate runs, and on the sought object being
    // built by then.
    void OnCreate() override { _foundAtCreation = engine::GameObject::Find(_lookFor) != nullptr; }
};
// Scene files name the component by its type, as in {"type": "Probe"}, so it has to be registered
// to be found.
ENGINE_REGISTER_TYPE(Probe)

std::vector<std::string>& HookTrace() {
    // A function-local static is built on first use, so it is ready whenever a hook first runs. It
    // is shared by the whole process, so a test has to clear it before reading it.
    static std::vector<std::string> trace;
    return trace;
}
// The bool prints as 0 or 1, so "before:0" means that Root did not exist yet.
void BeforeHook() { HookTrace().push_back("before:" + std::to_string(engine::GameObject::Find("Root") != nullptr)); }
void AfterHook() { HookTrace().push_back("after:" + std::to_string(engine::GameObject::Find("Root") != nullptr)); }
// These registrations are not tied to one engine, which is why the fixture switches hooks off in
// its settings.
ENGINE_STARTUP_HOOK(BeforeSceneLoad, BeforeHook)
ENGINE_STARTUP_HOOK(AfterSceneLoad, AfterHook)

class SceneTests : public ::testing::Test {
protected:
    // Settings writes the asset files while _engine is being initialized, so they are on disk
    // before the engine exists. It must not touch _engine, hence it is static.
    SceneTests() : _engine(Settings(_assets)) { TraceComponent::ClearTrace(); }

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        // Position in this list is the build index: Boot is 0 and Main is 1.
        settings.buildScenes = {"Boot", "Main"};
        settings.asyncLoadFrames = 3;
        settings.runStartupHooks = false;
        assets.Write("scenes/Boot.json", R"({"objects": [
            {"name": "Root", "components": [{"type": "TraceComponent", "_label": "root"}]}]})");
        // First comes before the objects it refers to, so its references can be resolved only once
        // the later ones are built. Broken carries an unknown type and an unknown field to show
        // that bad data does not stop the load.
        assets.Write("scenes/Main.json", R"({"objects": [
            {"name": "First", "components": [{"type": "Probe", "_lookFor": "Second"},
                                             {"type": "TraceComponent", "_label": "first", "_peer": "Second/Leaf",
                                              "_target": "Second"}]},
            {"name": "Second", "active": true, "children": [
                {"name": "Leaf", "components": [{"type": "TraceComponent", "_label": "leaf", "_count": 3}]}]},
            {"template": "Widgets/Panel", "name": "Panel A", "set": {"TraceComponent": {"_label": "panel"}}},
            {"name": "Broken", "components": [{"type": "NoSuchType"}, {"type": "TraceComponent", "_nope": 1}]}]})");
        // The label "template" is a marker: it shows up in a trace when the template's own value
        // is used, and "panel" when a scene overrides it.
        assets.Write("resources/Widgets/Panel.json", R"({"object": {"name": "Panel", "rect": true,
            "transform": {"sizeDelta": [200, 50]},
            "components": [{"type": "TraceComponent", "_label": "template"}]}})");
        assets.Write("resources/BuildInfo.txt", "VERSION=1.2\n");
        return settings;
    }

    // Copies before clearing, so a test sees the entries made since the previous call.
    static Trace Take() {
        Trace taken = TraceComponent::Trace();
        TraceComponent::ClearTrace();
        return taken;
    }

    // Must stay declared before _engine: members are constructed in this order and destroyed in
    // reverse, so the folder exists for the engine's whole life.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

TEST_F(SceneTests, DataScenesBuildObjectsComponentsReferencesAndTemplates) {
    engine::LogCapture log;
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Main"));
    auto* first = engine::GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetComponent<Probe>()->_foundAtCreation);  // created after the whole scene was built
    auto* trace = first->GetComponent<TraceComponent>();
    auto* leaf = engine::GameObject::Find("Second")->FindChild("Leaf");
    // The same kind of path text gives a component for _peer and the object itself for _target,
    // according to the field's type.
    EXPECT_EQ(trace->_peer.Get(), leaf->GetComponent<TraceComponent>());
    EXPECT_EQ(trace->_target.Get(), engine::GameObject::Find("Second"));
    EXPECT_EQ(leaf->GetComponent<TraceComponent>()->_count, 3);

    auto* panel = engine::GameObject::Find("Panel A");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<TraceComponent>()->_label, "panel");
    auto* rect = panel->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The scene overrides just the label, so the size still comes from the template file.
    EXPECT_EQ(rect->GetSizeDelta().x, 200);

    EXPECT_EQ(log.Count(engine::LogType::Error, "[Data] Main.json: unknown component type 'NoSuchType' on 'Broken'"),
              1u);
    // An unknown field is a warning and the component is still made. It keeps its default label,
    // which is why "trace.OnCreate" appears below.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Data] Broken (TraceComponent) has no field '_nope'"), 1u);
    // Creation follows the order of the objects in the file, with OnEnable straight after
    // OnCreate. The panel's entries read "panel", so the override was applied before OnCreate.
    EXPECT_EQ(Take(), (Trace{"first.OnCreate", "first.OnEnable", "leaf.OnCreate", "leaf.OnEnable", "panel.OnCreate",
                             "panel.OnEnable", "trace.OnCreate", "trace.OnEnable"}));
}

TEST_F(SceneTests, SingleLoadsReplaceScenesAndKeepSurvivors) {
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Boot"));
    auto& survivor = engine::GameObject::Create("Survivor");
    survivor.AddComponent<TraceComponent>()->_label = "survivor";
    engine::DontDestroyOnLoad(&survivor);
    _engine.Step();
    // Drops the entries from loading Boot and adding the survivor, so that index 0 below belongs
    // to the second load.
    Take();

    ASSERT_TRUE(_engine.GetScenes().LoadScene("Main"));
    const Trace trace = Take();
    ASSERT_GE(trace.size(), 2u);
    // The old scene is torn down before the callbacks of the new one, so its entries come first.
    EXPECT_EQ(trace[0], "root.OnDisable");
    EXPECT_EQ(trace[1], "root.OnRemove");
    EXPECT_EQ(engine::GameObject::Find("Root"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Survivor"), nullptr);
    EXPECT_EQ(_engine.GetWorld().GetActiveScene().GetName(), "Main");
    EXPECT_EQ(_engine.GetWorld().GetActiveScene().GetBuildIndex(), 1);
}

TEST_F(SceneTests, AdditiveLoadsKeepTheLoadedScenes) {
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Boot"));
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Main", engine::LoadSceneMode::Additive));
    EXPECT_NE(engine::GameObject::Find("Root"), nullptr);
    EXPECT_NE(engine::GameObject::Find("First"), nullptr);
    // An additive load does not change the active scene.
    EXPECT_EQ(_engine.GetWorld().GetActiveScene().GetName(), "Boot");
}

TEST_F(SceneTests, FrameSteppedLoadsReportProgressAndCompleteAtAFrameEnd) {
    _engine.GetScenes().LoadScene("Boot");
    auto operation = _engine.GetScenes().LoadSceneAsync("Main");
    ASSERT_NE(operation, nullptr);
    // Holds the load just short of its end, so that the waiting state can be observed.
    operation->SetAllowSceneActivation(false);
    std::vector<float> progress;
    // Four steps are one more than the three asyncLoadFrames, so the load has reached its holding
    // point by the last one.
    for (int i = 0; i < 4; ++i) {
        _engine.Step();
        progress.push_back(operation->Progress());
    }
    EXPECT_LT(progress[0], progress[1]);
    // Progress stops at 0.9 until activation is allowed, and Root below shows that the old scene
    // stays in place meanwhile.
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_NE(engine::GameObject::Find("Root"), nullptr);
    bool completed = false;
    // Subscribed before activation is allowed, so the flag is set by the step that completes the
    // load. The lambda refers to a local, which outlives that step.
    operation->Completed().Subscribe([&completed](engine::AsyncOperation&) { completed = true; });
    operation->SetAllowSceneActivation(true);
    _engine.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine::GameObject::Find("Root"), nullptr);
    EXPECT_NE(engine::GameObject::Find("First"), nullptr);
}

TEST_F(SceneTests, MissingScenesAreLoggedAndLoadNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(_engine.GetScenes().LoadScene("Nowhere"));
    EXPECT_EQ(_engine.GetScenes().LoadSceneAsync("../Boot"), nullptr);
    EXPECT_FALSE(_engine.GetScenes().LoadScene(7));
    // One error for each request: an unknown name, a path that leaves the scenes folder although
    // Boot exists, and an index beyond the two build scenes.
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 3u);
}

TEST_F(SceneTests, CodeBuiltScenesCreateAfterTheWholeScene) {
    _engine.GetScenes().RegisterBuilder("Built", [](engine::Scene&) {
        // _lookFor is set after AddComponent returns, and B is made later still. Finding B
        // therefore requires OnCreate to wait until the builder has finished.
        engine::GameObject::Create("A").AddComponent<Probe>()->_lookFor = "B";
        engine::GameObject::Create("B");
    });
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Built"));
    EXPECT_TRUE(engine::GameObject::Find("A")->GetComponent<Probe>()->_foundAtCreation);
}

TEST_F(SceneTests, ResourcesLoadTextsAndTemplatesByPath) {
    auto& resources = _engine.GetResources();
    EXPECT_EQ(resources.LoadText("BuildInfo"), "VERSION=1.2\n");
    EXPECT_FALSE(resources.LoadText("Missing").has_value());
    // The file exists, but a path that climbs out of the resources folder yields no value.
    EXPECT_FALSE(resources.LoadText("../scenes/Boot.json").has_value());
    engine::GameObject* panel = resources.LoadTemplate("Widgets/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsLive());
    // A second load returns the same object, so a change made to the template would be seen by
    // later users.
    EXPECT_EQ(resources.LoadTemplate("Widgets/Panel"), panel);
    auto& copy = engine::Instantiate(*panel);
    EXPECT_TRUE(copy.IsLive());
    EXPECT_EQ(copy.GetName(), "Panel (Clone)");
    // One pair of callbacks, from the copy. The template is not live and ran none.
    EXPECT_EQ(Take(), (Trace{"template.OnCreate", "template.OnEnable"}));

    resources.RegisterTemplate("Code/Thing", [](engine::GameObject& root) { root.AddComponent<Probe>(); });
    engine::GameObject* thing = resources.LoadTemplate("Code/Thing");
    ASSERT_NE(thing, nullptr);
    // A template built in code takes its name from the last part of its path.
    EXPECT_EQ(thing->GetName(), "Thing");
    EXPECT_NE(thing->GetComponent<Probe>(), nullptr);
}

// Uses its own engine because the fixture turns hooks off; here runStartupHooks keeps its default.
TEST(BootTests, HooksRunBeforeAndAfterTheFirstScene) {
    testing_support::TempFolder assets;
    assets.Write("scenes/Boot.json", R"({"objects": [{"name": "Root"}]})");
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.buildScenes = {"Boot"};
    engine::Engine engine(settings);
    HookTrace().clear();
    engine.Boot();
    EXPECT_EQ(HookTrace(), (std::vector<std::string>{"before:0", "after:1"}));
}

}  // namespace

namespace {

// Holds a reference to any component, so that only a reference naming the type can pick it.
class AnyComponentHolder : public engine::Component {
    ENGINE_TYPE(AnyComponentHolder, engine::Component)
public:
    static void Describe(engine::TypeBuilder<AnyComponentHolder>& type) { ENGINE_FIELD(type, _component); }
    engine::Ref<engine::Component> _component;
};
ENGINE_REGISTER_TYPE(AnyComponentHolder)

TEST_F(SceneTests, AReferenceCanNameTheComponentType) {
    // Written after the engine was built and absent from buildScenes, yet loadable by name, since
    // the file is looked up when the load is requested.
    _assets.Write("scenes/Typed.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "AnyComponentHolder",
                                           "_component": {"object": "Target", "component": "TraceComponent"}}]},
        {"name": "Target", "components": [{"type": "Probe"}, {"type": "TraceComponent"}]}]})");
    ASSERT_TRUE(_engine.GetScenes().LoadScene("Typed"));
    auto* holder = engine::GameObject::Find("Holder")->GetComponent<AnyComponentHolder>();
    // Probe stands first on Target, so taking the first component that fits the field would give
    // the wrong one.
    EXPECT_EQ(holder->_component.Get(), engine::GameObject::Find("Target")->GetComponent<TraceComponent>());
}

// Holds any engine object: a scene object, or a component named with its type.
class AnyObjectHolder : public engine::Component {
    ENGINE_TYPE(AnyObjectHolder, engine::Component)
public:
    static void Describe(engine::TypeBuilder<AnyObjectHolder>& type) {
        ENGINE_FIELD(type, _object);
        ENGINE_FIELD(type, _component);
    }
    engine::Ref<engine::Object> _object;
    engine::Ref<engine::Object> _component;
};
ENGINE_REGISTER_TYPE(AnyObjectHolder)

TEST_F(SceneTests, AReferenceToAnyEngineObjectTakesTheSceneObjectOrTheNamedComponent) {
    // Both fields have the same type, so the form of the data decides: a plain string gives the
    // object, and an object with a component name gives that component.
    _assets.Write("scenes/AnyObject.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "AnyObjectHolder", "_object": "Target",
                                           "_component": {"object": "Target", "component": "TraceComponent"}}]},
        {"name": "Target", "components": [{"type": "Probe"}, {"type": "TraceComponent"}]}]})");
    ASSERT_TRUE(_engine.GetScenes().LoadScene("AnyObject"));
    auto* holder = engine::GameObject::Find("Holder")->GetComponent<AnyObjectHolder>();
    engine::GameObject* target = engine::GameObject::Find("Target");
    EXPECT_EQ(holder->_object.Get(), target);
    EXPECT_EQ(holder->_component.Get(), target->GetComponent<TraceComponent>());

    // Written back, each names what it holds, so that it reads back as the same object.
    const engine::TypeInfo& type = holder->GetType();
    EXPECT_EQ(type.FindField("_object")->Write(holder), nlohmann::json("Target"));
    // The outer parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(type.FindField("_component")->Write(holder),
              (nlohmann::json{{"object", "Target"}, {"component", "TraceComponent"}}));
}

}  // namespace
