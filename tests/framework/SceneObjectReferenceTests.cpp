/*
 * Exercises a registry that maps names to scene objects: a reference component enters itself under
 * its override or its object's name when it is created, and leaves when it is destroyed. Static
 * lookups then answer the object, or a component, from the name alone. The tests build references
 * through one helper and destroy them through another that also steps the engine. The log is
 * captured because refused or mismatched registrations show up as logged errors and warnings.
 */
#include "framework/screens/SceneObjectReference.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>

using BraskEngine::SceneObjectReference;
using testing_support::TraceComponent;

namespace {

class SceneObjectReferenceTests : public ::testing::Test {
protected:
    // A reference on a new object, created once its editor values are set.
    static SceneObjectReference& AddReference(const std::string& objectName, const std::string& nameOverride = "",
                                              engine::Component* component = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(objectName);
        // An inactive object holds back the component's start-up, so registration sees the
        // override and component assigned below. On an active object it would register before
        // either field was set.
        object.SetActive(false);
        auto& reference = *object.AddComponent<SceneObjectReference>();
        reference._nameOverride = nameOverride;
        reference._component = component;
        object.SetActive(true);
        return reference;
    }

    // Destroys the whole object, not just the component. The step is needed because
    // engine::Destroy leaves the removal to the frame, and the callers check the registry straight
    // afterwards.
    void DestroyNow(engine::Component& component) {
        engine::Destroy(&component.GetGameObject());
        _engine->Step();
    }

    // Declared before the engine, so it is constructed first and destroyed last and still listens
    // while the engine starts and stops.
    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

}  // namespace

TEST_F(SceneObjectReferenceTests, AnObjectIsFoundByItsNameOrItsOverrideUntilItIsDestroyed) {
    SceneObjectReference& plain = AddReference("Plain");
    SceneObjectReference& renamed = AddReference("Object", "Override");
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Plain"), &plain.GetGameObject());
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Override"), &renamed.GetGameObject());
    // An override replaces the object's name instead of adding a second one, so "Object" is not
    // found; "plain" shows that case matters.
    for (const char* missing : {"Object", "plain", "", "Nobody"}) {
        EXPECT_EQ(SceneObjectReference::FindSceneObject(missing), nullptr) << missing;
    }
    DestroyNow(plain);
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Plain"), nullptr);
    EXPECT_EQ(_log.Messages().size(), 0u);
}

TEST_F(SceneObjectReferenceTests, ComponentsComeFromTheReferenceWhenTheyFitElseFromItsObject) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto* held = holder.AddComponent<TraceComponent>();
    SceneObjectReference& standsForHeld = AddReference("A", "", held);
    // A rival component on the reference's own object: the lookup of "A" must still prefer the one
    // held by the reference, which lives on another object.
    standsForHeld.GetGameObject().AddComponent<TraceComponent>();
    SceneObjectReference& unrelated = AddReference("B", "", &holder.GetTransform());
    auto* onB = unrelated.GetGameObject().AddComponent<TraceComponent>();
    SceneObjectReference& none = AddReference("C");

    EXPECT_EQ(SceneObjectReference::FindComponent<TraceComponent>("A"), held);
    EXPECT_EQ(SceneObjectReference::FindComponent<TraceComponent>("B"), onB);  // not a TraceComponent: looked up
    EXPECT_EQ(SceneObjectReference::FindComponent<TraceComponent>("C"), nullptr);
    EXPECT_EQ(SceneObjectReference::FindComponent<SceneObjectReference>("C"), &none);
    EXPECT_EQ(SceneObjectReference::FindComponent<TraceComponent>(""), nullptr);
}

TEST_F(SceneObjectReferenceTests, ADuplicateNameIsRefusedAndItsDestructionKeepsTheFirstFindable) {
    SceneObjectReference& first = AddReference("First", "Shared");
    SceneObjectReference& second = AddReference("Second", "Shared");
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SceneObjectReference] Already registered reference named 'Shared'"),
              1u);
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Shared"), &first.GetGameObject());

    DestroyNow(second);
    // The second reference never owned the entry, so its destruction warns and leaves the first in
    // place. The later destruction of the first adds no warning, which keeps the total at one.
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[SceneObjectReference] Reference named 'Shared' not registered"),
              1u);
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Shared"), &first.GetGameObject());
    DestroyNow(first);
    EXPECT_EQ(SceneObjectReference::FindSceneObject("Shared"), nullptr);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning), 1u);
}

TEST_F(SceneObjectReferenceTests, ARenamedReferenceTakesItsEntryWithItSoALaterOneCanUseTheName) {
    struct Case {
        const char* what;
        const char* nameOverride;
        bool renameOverride;  // else the object is renamed
    };
    for (const Case& c : {Case{"object renamed", "", false}, Case{"override changed", "Before", true}}) {
        _log.Clear();
        SceneObjectReference& reference = AddReference("Before", c.nameOverride);
        if (c.renameOverride) {
            reference._nameOverride = "After";
        } else {
            reference.GetGameObject().SetName("After");
        }
        DestroyNow(reference);
        // The warning carries the name at destruction, "After", while the entry was made under
        // "Before". The next lookup shows that the old entry goes all the same, rather than
        // pointing at a destroyed object.
        EXPECT_EQ(_log.Count(engine::LogType::Warning, "[SceneObjectReference] Reference named 'After' not registered"),
                  1u)
            << c.what;
        EXPECT_EQ(SceneObjectReference::FindSceneObject("Before"), nullptr) << c.what;

        SceneObjectReference& later = AddReference("Before");
        EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u) << c.what;
        EXPECT_EQ(SceneObjectReference::FindSceneObject("Before"), &later.GetGameObject()) << c.what;
        // Frees "Before" again, since the next case registers under the same name and expects no
        // error.
        DestroyNow(later);
    }
}
