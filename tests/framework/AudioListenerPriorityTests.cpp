/*
 * Checks which audio listener stays enabled when several objects compete by priority. The
 * competing components sit in a shared list, and a change to it picks the winner again, so the
 * tests add, disable or destroy objects and then read the enabled names from that list. Further
 * cases cover a component whose object has no listener, and a component that sets the transform
 * the sound facade's listener follows.
 */
#include "framework/sound/AudioListenerPriority.h"
#include "framework/sound/MakeAudioListenerFollowThisOnAwake.h"
#include "framework/sound/SoundFacade.h"

#include "tests/support/BootedEngine.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::AudioListenerPriority;

namespace {

class AudioListenerPriorityTests : public ::testing::Test {
protected:
    // An object with a listener and a priority component.
    AudioListenerPriority& AddListener(const std::string& name, int priority) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The component must not compete before its priority is set, so it is added to an inactive
        // object, which is activated last.
        object.SetActive(false);
        object.AddComponent<engine::AudioListener>();
        auto& component = *object.AddComponent<AudioListenerPriority>();
        component._priority = priority;
        object.SetActive(true);
        return component;
    }
    // The objects whose listeners are enabled.
    std::vector<std::string> Enabled() const {
        std::vector<std::string> names;
        // Names come out in list order. An empty entry is skipped, but the listener is used
        // without a check, so a component in the list must have one on its object.
        for (const auto& entry : AudioListenerPriority::_pInstances()) {
            if (entry && entry->GetGameObject().GetComponent<engine::AudioListener>()->IsEnabled()) {
                names.push_back(entry->GetName());
            }
        }
        return names;
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

TEST_F(AudioListenerPriorityTests, TheHighestPriorityWinsWhateverTheOrder) {
    AddListener("Low", 1);
    AddListener("High", 5);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"High"}));
    AddListener("Lower", 0);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"High"}));
}

// A newcomer needs a strictly higher priority to take over; an equal one changes nothing.
TEST_F(AudioListenerPriorityTests, OfEqualPrioritiesTheFirstRegisteredKeepsItsListener) {
    AddListener("First", 3);
    AddListener("Second", 3);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"First"}));
}

// Disabling the component and deactivating its object both withdraw it, so the winner goes from
// priority 3 to 2 to 1 to none. Enabling High again makes it win without a frame in between.
TEST_F(AudioListenerPriorityTests, DisablingTheWinnerHandsOverToTheNextBest) {
    AudioListenerPriority& low = AddListener("Low", 1);
    AudioListenerPriority& mid = AddListener("Mid", 2);
    AudioListenerPriority& high = AddListener("High", 3);
    high.SetEnabled(false);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"Mid"}));
    mid.GetGameObject().SetActive(false);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"Low"}));
    low.SetEnabled(false);
    EXPECT_TRUE(Enabled().empty()) << "all disabled";
    high.SetEnabled(true);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"High"}));
}

// The destroyed winner takes no part in the refresh its removal makes, so the next best is heard.
TEST_F(AudioListenerPriorityTests, DestroyingTheWinnerHandsOverToTheNextBest) {
    AddListener("Low", 1);
    AudioListenerPriority& high = AddListener("High", 3);
    engine::Destroy(&high.GetGameObject());
    _engine->Step();
    EXPECT_EQ(AudioListenerPriority::_pInstances().size(), 1u);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"Low"}));
    EXPECT_NE(_engine->GetAudio().ActiveListener(), nullptr);
}

TEST_F(AudioListenerPriorityTests, AComponentWithoutAListenerRemovesItself) {
    engine::GameObject& object = engine::GameObject::Create("NoListener");
    AudioListenerPriority* component = object.AddComponent<AudioListenerPriority>();
    // This value would beat Real if the failed component still took part.
    component->_priority = 100;
    EXPECT_EQ(_log.Count(engine::LogType::Error, "There is no AudioListener attached to this object"), 1u);
    AddListener("Real", 0);
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"Real"}));
    _engine->Step();
    EXPECT_EQ(object.GetComponent<AudioListenerPriority>(), nullptr);
    EXPECT_EQ(AudioListenerPriority::_pInstances().size(), 1u);
}

// The transform to follow is kept apart from any facade object and is set as soon as the component
// is added, with no frame needed.
TEST_F(AudioListenerPriorityTests, AFollowerMakesTheFacadesListenerFollowIt) {
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.AddComponent<BraskEngine::MakeAudioListenerFollowThisOnAwake>();
    EXPECT_EQ(BraskEngine::SoundFacade::_pAudioListenerFollowTransform(), &camera.GetTransform())
        << "set without a facade";
}

}  // namespace
