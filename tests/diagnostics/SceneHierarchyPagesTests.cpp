/*
 * Drives the scene browser and the value inspector of the debug menu by pressing their buttons and
 * comparing titles, labels and text. The hierarchy page lists root objects, then one object's
 * children and components; pressing a component retargets the inspector page and puts it on top of
 * the navigation stack. Inside the inspector, fields and elements are reached by a path that grows
 * with each step and shrinks with "<--". Both pages rewrite their titles as they move, so the
 * tests hold on to the page objects instead of looking them up again by name.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_SceneHierarchy.h"
#include "diagnostics/debugmenu/BraskDebugMenu_SystemObject.h"
#include "tests/diagnostics/DebugMenuTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using diagnostics_testing::DebugMenuFixture;

// A component with fields of several kinds, to inspect.
class Spinner : public engine::Component {
    ENGINE_TYPE(Spinner, engine::Component)
public:
    static void Describe(engine::TypeBuilder<Spinner>& type) {
        // The inspector shows its field buttons in the order they are described here, so
        // reordering these lines changes the labels expected below.
        ENGINE_FIELD(type, _speed);
        ENGINE_FIELD(type, _points);
        ENGINE_FIELD(type, _title);
        ENGINE_FIELD(type, _target);
    }

    float _speed = 2.5f;
    std::vector<int> _points{10, 20, 30};
    std::string _title = "wheel";
    // Left unset, so that the inspector has a null reference to show.
    engine::Ref<engine::GameObject> _target;
};
ENGINE_REGISTER_TYPE(Spinner)

class SceneHierarchyPagesTests : public DebugMenuFixture {
protected:
    void SetUp() override {
        // Without the start-up hooks, whose objects would join the roots.
        engine::EngineSettings settings;
        settings.runStartupHooks = false;
        StartMenu(settings);
        _hierarchy = std::dynamic_pointer_cast<BraskDebugMenu_SceneHierarchy>(RootPage("SCENE HIERARCHY"));
        // A fatal failure in SetUp makes the test body be skipped, so the tests can use the page
        // without checking it again.
        ASSERT_NE(_hierarchy, nullptr);
    }

    // Shows the hierarchy page, as the menu opens it.
    void Open() { _manager->NavigateTo(_hierarchy); }

    // Found once, under its starting title; after an object is browsed that title no longer finds
    // it.
    std::shared_ptr<BraskDebugMenu_SceneHierarchy> _hierarchy;
};

TEST_F(SceneHierarchyPagesTests, TheRootsAreTheVisibleParentlessObjectsSortedIgnoringCase) {
    engine::GameObject::Create("b");
    engine::GameObject::Create("A");
    engine::GameObject& c = engine::GameObject::Create("c");
    // A child must not turn up among the roots, although it lives in the same world.
    engine::World::Current().CreateChild(c, "child", false);
    // Of the three hide flags tried, NotEditable and HideAndDontSave keep an object out of the
    // list, while DontSave and being inactive do not.
    engine::GameObject::Create("notEditable").SetHideFlags(engine::HideFlags::NotEditable);
    engine::GameObject::Create("hidden").SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::GameObject::Create("dontSave").SetHideFlags(engine::HideFlags::DontSave);
    engine::GameObject::Create("inactive").SetActive(false);
    Open();
    std::vector<std::string> roots;
    for (const auto& root : BraskDebugMenu_SceneHierarchy::_pRootObjects()) roots.push_back(root->GetName());
    // With the menu's own object.
    EXPECT_EQ(roots, (std::vector<std::string>{"A", "b", "c", "DebugMenu", "dontSave", "inactive"}));
    EXPECT_EQ(Labels(*_hierarchy),
              (std::vector<std::string>{"...", "A", "b", "c", "DebugMenu", "dontSave", "inactive"}));
    EXPECT_EQ(_hierarchy->_debugMenuName, "SCENE HIERARCHY");
}

TEST_F(SceneHierarchyPagesTests, BrowsingAnObjectShowsItsSwitchParentChildrenAndComponents) {
    engine::GameObject& level = engine::GameObject::Create("Level");
    engine::GameObject& wheel = engine::World::Current().CreateChild(level, "Wheel", false);
    wheel.AddComponent<Spinner>();
    Open();
    Button(*_hierarchy, "Level")->Press();
    EXPECT_EQ(_hierarchy->_debugMenuName, "SCENE HIERARCHY: /Level");
    // The order is fixed: back button, active switch, parent, children by name, then components
    // marked with "# ".
    EXPECT_EQ(Labels(*_hierarchy), (std::vector<std::string>{"...", "[ON]", "^", "Wheel", "# Transform"}));
    Button(*_hierarchy, "Wheel")->Press();
    EXPECT_EQ(_hierarchy->_debugMenuName, "SCENE HIERARCHY: /Level/Wheel");
    EXPECT_EQ(_hierarchy->_pCurrObj(), &wheel);
    EXPECT_EQ(Labels(*_hierarchy), (std::vector<std::string>{"...", "[ON]", "^", "# Transform", "# Spinner"}));

    // Taken by position, right after the back button, because its text changes with each press and
    // could not be used to find it twice.
    const std::shared_ptr<BraskDebugMenuButton> toggle = _hierarchy->_pButtons()[1];
    toggle->Press();
    EXPECT_FALSE(wheel.IsActiveSelf());
    EXPECT_EQ(toggle->_buttonText, "[OFF]");
    toggle->Press();
    EXPECT_TRUE(wheel.IsActiveSelf());

    Button(*_hierarchy, "^")->Press();
    EXPECT_EQ(_hierarchy->_debugMenuName, "SCENE HIERARCHY: /Level");
    Button(*_hierarchy, "^")->Press();
    EXPECT_EQ(_hierarchy->_debugMenuName, "SCENE HIERARCHY") << "a root's parent is the list of roots";
    EXPECT_EQ(_hierarchy->_pCurrObj(), nullptr);
}

TEST_F(SceneHierarchyPagesTests, AChangedNameIsNoLongerFoundByTheOldOne) {
    engine::GameObject::Create("Level");
    Open();
    Button(*_hierarchy, "Level")->Press();
    // The lookup goes by the title the page has now, not the one it started with.
    EXPECT_FALSE(BraskDebugMenuManager::HasRootDebugMenu("SCENE HIERARCHY"));
    EXPECT_TRUE(BraskDebugMenuManager::HasRootDebugMenu("SCENE HIERARCHY: /Level"));
}

TEST_F(SceneHierarchyPagesTests, ADestroyedObjectShowsOffAndLeadsBackToTheRoots) {
    engine::GameObject& level = engine::GameObject::Create("Level");
    Open();
    Button(*_hierarchy, "Level")->Press();
    const std::shared_ptr<BraskDebugMenuButton> toggle = _hierarchy->_pButtons()[1];
    engine::Destroy(&level);
    (*_engine)->Step();
    // The button keeps its old text until it is refreshed, so the refresh must come before the
    // check.
    toggle->RefreshButtonText();
    EXPECT_EQ(toggle->_buttonText, "[OFF]");
    toggle->Press();  // nothing to switch
    EXPECT_EQ(_hierarchy->_pCurrObj(), nullptr);
    // The page is left and opened again so that its list is built anew; Level is gone from it and
    // just the menu's own object remains.
    _manager->NavigateToPrevious();
    Open();
    EXPECT_EQ(Labels(*_hierarchy), (std::vector<std::string>{"...", "DebugMenu"}));
}

TEST_F(SceneHierarchyPagesTests, AComponentOpensInTheInspectorWithOneButtonPerField) {
    engine::GameObject& level = engine::GameObject::Create("Level");
    engine::GameObject& wheel = engine::World::Current().CreateChild(level, "Wheel", false);
    Spinner* spinner = wheel.AddComponent<Spinner>();
    Open();
    Button(*_hierarchy, "Level")->Press();
    Button(*_hierarchy, "Wheel")->Press();
    Button(*_hierarchy, "# Spinner")->Press();

    const std::shared_ptr<BraskDebugMenu_SystemObject> inspector = _hierarchy->_pComponentMenu();
    // Must be asserted: the rest of the test presses buttons on this page, and the hierarchy would
    // still be on top if the press had not opened it.
    ASSERT_EQ(_manager->_pNavigationStack().back(), inspector);
    EXPECT_EQ(inspector->_debugMenuName, "/Level/Wheel/Spinner (Spinner)");
    // There is no "<--" yet, because the component is the first target and has nothing before it.
    EXPECT_EQ(Labels(*inspector),
              (std::vector<std::string>{"...", "Refresh Info", "_speed", "_points", "_title", "_target"}));
    EXPECT_EQ(inspector->_pDebugText(), spinner->ToString());

    Button(*inspector, "_points")->Press();
    EXPECT_EQ(inspector->_debugMenuName, "/Level/Wheel/Spinner._points (list<int>)");
    EXPECT_EQ(Labels(*inspector),
              (std::vector<std::string>{"...", "Refresh Info", "<--", "Element 0", "Element 1", "Element 2"}));
    Button(*inspector, "Element 2")->Press();
    EXPECT_EQ(inspector->_pCurrentPath(), "/Level/Wheel/Spinner._points[2]");
    EXPECT_EQ(inspector->_pDebugText(), "30");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"...", "Refresh Info", "<--"})) << "a number has no fields";
    spinner->_points[2] = 31;
    // Asking for more than the present capacity forces a new allocation: a capacity of 3 becomes
    // at least 20. An address remembered for element 2 would now point into freed memory, so the
    // refresh has to reach the element through the vector again.
    spinner->_points.reserve(spinner->_points.capacity() * 4 + 8);  // the elements move
    Button(*inspector, "Refresh Info")->Press();
    EXPECT_EQ(inspector->_pDebugText(), "31") << "the element is read where it lives";

    Button(*inspector, "<--")->Press();
    EXPECT_EQ(inspector->_pCurrentPath(), "/Level/Wheel/Spinner._points");
    // Two steps back are needed, from the element to the vector and from there to the component,
    // before "_target" is among the buttons.
    Button(*inspector, "<--")->Press();
    Button(*inspector, "_target")->Press();
    EXPECT_EQ(inspector->_pDebugText(), "null");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"...", "Refresh Info", "<--"}));

    // Unlike "<--", this leaves the page at once, even though the inspector is still one level
    // deep in "_target".
    Button(*inspector, "...")->Press();
    EXPECT_EQ(_manager->_pNavigationStack().back(), _hierarchy) << "its back button returns to the hierarchy";
}

TEST(SystemObjectPageTests, TheSamePathAgainAndAnEmptyPathChangeNothing) {
    BraskDebugMenu_SystemObject inspector("COMPONENT");
    EXPECT_EQ(inspector._debugMenuName, "COMPONENT");
    int value = 7;
    inspector.SetTarget("/x", &engine::DescriptorOf<int>(), engine::ValueRef::Place(value));
    EXPECT_EQ(inspector._debugMenuName, "/x (int)");
    // Setting the current path again must not stack a second entry, or "<--" would seem to do
    // nothing once.
    inspector.SetTarget("/x", &engine::DescriptorOf<int>(), engine::ValueRef::Place(value));
    EXPECT_EQ(inspector._pStackDepth(), 1U);
    inspector.SetTarget("/y", nullptr, engine::ValueRef());
    EXPECT_EQ(inspector._debugMenuName, "/y") << "no type known";
    EXPECT_EQ(inspector._pDebugText(), "null");
    inspector.SetTargetPrevious();
    inspector.SetTargetPrevious();
    // Two distinct paths were set, so the third step back finds the stack empty and has to leave
    // it so.
    inspector.SetTargetPrevious();
    EXPECT_EQ(inspector._debugMenuName, "");
    EXPECT_EQ(inspector._pStackDepth(), 0U);
    inspector.Reset();
    EXPECT_EQ(inspector._pCurrentType(), nullptr);
}

}  // namespace
