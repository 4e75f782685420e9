/*
 * Calls the attribution callbacks by method name, as the attribution library does, and follows
 * each call to its two results: a log line and a raised event. The component is created once and
 * runs for one frame before the callbacks are called. The events come from static accessors, so a
 * subscription belongs to the class and not to this one component. The log is checked to hold the
 * size of a received text but not its content.
 */
#include "online/analytics/attribution/BraskAppsFlyerTrackerCallbacks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::Analytics::BraskAppsFlyerTrackerCallbacks;

TEST(AttributionCallbacks, EachCallbackLogsItsLineWithTheSizeOnlyAndRaisesItsEventWithTheText) {
    // Declared before the engine, so the capture is already listening when the component starts
    // and stays until the engine is gone.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    auto* callbacks =
        engine::GameObject::Create("AppsFlyerTrackerCallbacks").AddComponent<BraskAppsFlyerTrackerCallbacks>();
    // The component's start line is expected after this one frame.
    engine->Step();
    EXPECT_EQ(log.Count(engine::LogType::Log, "AppsFlyerTrackerCallbacks on Start"), 1u);

    struct Case {
        const char* method;
        // Address of the event itself, taken from the static accessor, so that the loop can
        // subscribe to it and clear it again.
        engine::Event<std::string>* event;
        const char* line;
    };
    const Case cases[] = {
        {"didReceiveConversionData", &BraskAppsFlyerTrackerCallbacks::_pOnReceiveConversionData(),
         "AppsFlyerTrackerCallbacks:: got conversion data = "},
        {"didReceiveConversionDataWithError", &BraskAppsFlyerTrackerCallbacks::_pOnReceiveConversionDataWithError(),
         "AppsFlyerTrackerCallbacks:: got conversion data error = "},
        {"didFinishValidateReceipt", &BraskAppsFlyerTrackerCallbacks::_pOnFinishValidateReceipt(),
         "AppsFlyerTrackerCallbacks:: got didFinishValidateReceipt  = "},
        {"didFinishValidateReceiptWithError", &BraskAppsFlyerTrackerCallbacks::_pOnFinishValidateReceiptWithError(),
         "AppsFlyerTrackerCallbacks:: got idFinishValidateReceiptWithError error = "},
        {"onAppOpenAttribution", &BraskAppsFlyerTrackerCallbacks::_pOnAppOpenAttribution(),
         "AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = "},
        {"onAppOpenAttributionFailure", &BraskAppsFlyerTrackerCallbacks::_pOnAppOpenAttributionFailure(),
         "AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = "},
        {"onInAppBillingFailure", &BraskAppsFlyerTrackerCallbacks::_pOnInAppBillingFailure(),
         "AppsFlyerTrackerCallbacks:: got onInAppBillingFailure error = "},
        {"onInviteLinkGenerated", &BraskAppsFlyerTrackerCallbacks::_pOnInviteLinkGenerated(),
         "AppsFlyerTrackerCallbacks:: generated userInviteLink "},
    };
    const std::string payload = R"({"media_source":"campaign","af_sub1":"player-42"})";
    for (const Case& c : cases) {
        std::vector<std::string> received;
        c.event->Subscribe([&received](std::string text) { received.push_back(std::move(text)); });
        // The attribution library calls by method name.
        EXPECT_TRUE(callbacks->GetType().CallMethod(*callbacks, c.method, payload)) << c.method;
        EXPECT_EQ(received, std::vector<std::string>{payload}) << c.method;
        // The payload has 49 characters, so each line must end in "(49 characters)".
        EXPECT_EQ(log.Count(engine::LogType::Log,
                            std::string(c.line) + "(" + std::to_string(payload.size()) + " characters)"),
                  1u)
            << c.method;
        // The subscriber holds a reference to this pass's vector. Left subscribed, it would write
        // to a destroyed vector the next time the event is raised, as the direct call at the end
        // does for the conversion data.
        c.event->Clear();
    }
    int successes = 0;
    BraskAppsFlyerTrackerCallbacks::_pOnInAppBillingSuccess().Subscribe([&successes] { ++successes; });
    // This callback takes no text, so it is called without an argument and its event has none
    // either.
    EXPECT_TRUE(callbacks->GetType().CallMethod(*callbacks, "onInAppBillingSuccess"));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(log.Count("AppsFlyerTrackerCallbacks:: got onInAppBillingSuccess succcess"), 1u);
    // Without subscribers a callback only logs; no line holds what was received.
    callbacks->didReceiveConversionData(payload);
    EXPECT_EQ(log.CountContaining("player-42"), 0u);
}
