/*
 * Exercises the component helpers against a live engine: one call returns an object's component or
 * adds it, the other copies a registered template and hands back a component of the copy. The
 * fixture's engine comes first, because templates are registered through it and the objects are
 * created while it exists. Failed instantiations are checked twice, by the null result and by the
 * error caught in a log capture.
 */
#include "utilities/collections/ComponentExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

using testing_support::TraceComponent;
namespace Ext = BraskEngine::Extensions;

namespace {

class ComponentExtensionsTests : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test body starts with its own engine.
    engine::Engine _engine;
};

}  // namespace

TEST_F(ComponentExtensionsTests, EnsureComponentAddsOnlyWhenMissing) {
    engine::GameObject& object = engine::GameObject::Create("Holder");
    int added = 0;
    const engine::Delegate<void(TraceComponent*)> onNew = [&added](TraceComponent* component) {
        ++added;
        component->_label = "new";
    };
    TraceComponent* first = Ext::EnsureComponent<TraceComponent>(object, onNew);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_label, "new");
    EXPECT_EQ(Ext::EnsureComponent<TraceComponent>(object, onNew), first);
    EXPECT_EQ(Ext::EnsureComponent<TraceComponent>(*first), first);  // through a component of the object
    // Three calls led to one addition: the second call passed the callback too, but found the
    // component and did not run it.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(object.GetComponents<TraceComponent>().size(), 1u);
}

TEST_F(ComponentExtensionsTests, InstantiateGivesTheCopysComponent) {
    _engine.GetResources().RegisterTemplate(
        "Pool/WithTrace", [](engine::GameObject& root) { root.AddComponent<TraceComponent>()->_label = "template"; });
    _engine.GetResources().RegisterTemplate("Pool/Empty", [](engine::GameObject&) {});
    engine::LogCapture log;

    TraceComponent* copy = Ext::Instantiate<TraceComponent>("Pool/WithTrace");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_label, "template");
    EXPECT_TRUE(copy->GetGameObject().IsLive());

    EXPECT_EQ(Ext::Instantiate<TraceComponent>("Pool/Missing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Couldn't load prefab \"Pool/Missing\" from resources"), 1u);

    // This template exists but lacks the component. The copy is made first, named after the last
    // path segment with "(Clone)" added, and the missing component is reported afterwards.
    EXPECT_EQ(Ext::Instantiate<TraceComponent>("Pool/Empty"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Object \"Empty (Clone)\" does not have component \"" +
                                                    TraceComponent::StaticType().Name() + "\" attached"),
              1u);
    EXPECT_NE(engine::GameObject::Find("Empty (Clone)"), nullptr);  // the copy stays in the scene
}
