/*
 * Puts one component type through a table of single-instance policies and checks what a second
 * instance logs and what remains of it. The component claims a static reference when it is created
 * and gives it up when it is removed, reading the policy from a second static, which must
 * therefore be set before the first AddComponent. Each row boots its own engine, creates two
 * objects, steps a frame so that the removal takes effect, then destroys the first object and
 * expects the reference to be empty again.
 */
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using BraskEngine::SingleInstancePolicy;

namespace {

// A manager with one static instance, turned away by the policy of the case at hand.
class Manager : public engine::Component {
    ENGINE_TYPE_INLINE(Manager, engine::Component, "Manager")
public:
    inline static engine::Ref<Manager> _instance;
    inline static SingleInstancePolicy _policy;
    // Keeps the outcome of the claim, which the test reads right after AddComponent, before a
    // frame has run.
    bool _claimed = false;

protected:
    void OnCreate() override { _claimed = BraskEngine::ClaimSingleInstance(_instance, *this, _policy); }
    void OnRemove() override { BraskEngine::ReleaseSingleInstance(_instance, *this); }
};

}  // namespace

TEST(SingleInstanceTests, ADuplicateLogsItsClassesLineAndIsRemovedAsThePolicySays) {
    struct Case {
        SingleInstancePolicy policy;
        // No value means that the policy must log nothing at all.
        std::optional<engine::LogType> logType;
        std::string line;
        // When false, the object stays but its Manager must still be gone.
        bool objectRemoved;
    };
    const Case cases[] = {
        {SingleInstancePolicy::Framework("[AppOpenCloseEvents] "), engine::LogType::Error,
         "[AppOpenCloseEvents] Singleton instance already exists", false},
        {SingleInstancePolicy::Framework("[RemoteConfigFacade] ", SingleInstancePolicy::eRemove::OBJECT),
         engine::LogType::Error, "[RemoteConfigFacade] Singleton instance already exists", true},
        {SingleInstancePolicy::Controller("ControllerDeck - "), engine::LogType::Warning,
         "ControllerDeck - Controller already exists, deleting this duplicate: Second", true},
        {SingleInstancePolicy::Controller("GameData - ", "Already exists, deleting this duplicate: "),
         engine::LogType::Warning, "GameData - Already exists, deleting this duplicate: Second", true},
        {{engine::LogType::Log, "[Plain] ", "Instance already exists"},
         engine::LogType::Log,
         "[Plain] Instance already exists",
         false},
        {SingleInstancePolicy::Silent(), std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        testing_support::BootedEngine running;
        Manager::_policy = c.policy;
        Manager* first = engine::GameObject::Create("First").AddComponent<Manager>();
        engine::GameObject& secondObject = engine::GameObject::Create("Second");
        Manager* second = secondObject.AddComponent<Manager>();
        EXPECT_TRUE(first->_claimed) << c.line;
        EXPECT_FALSE(second->_claimed) << c.line;
        // The duplicate is gone after this frame, so `second` must not be used below.
        running->Step();

        EXPECT_EQ(Manager::_instance.Get(), first) << c.line;
        EXPECT_EQ(log.Messages().size(), c.logType ? 1u : 0u) << c.line;
        if (c.logType) {
            EXPECT_EQ(log.Count(*c.logType, c.line), 1u) << c.line;
        }
        // Looked up by name, since `secondObject` dangles in the rows that remove the object.
        engine::GameObject* survivor = engine::GameObject::Find("Second");
        EXPECT_EQ(survivor == nullptr, c.objectRemoved) << c.line;
        if (survivor != nullptr) {
            EXPECT_EQ(survivor->GetComponent<Manager>(), nullptr) << c.line;
        }

        // The reference is static and outlives this row's engine, so it has to be empty before the
        // next row claims it.
        engine::Destroy(&first->GetGameObject());
        running->Step();
        EXPECT_FALSE(Manager::_instance) << c.line;  // released at its destruction
    }
}
