/*
 * Checks the adapters that have no library behind them. One test holds all nine to the same
 * contract, in which initialising needs no wait and an event is reported as not processed. The
 * others cover the helpers that still do real work: joining event names, taking receipts apart,
 * converting event data and merging global data. The fixture's log and engine are shared by all
 * steps of a test, so the log counts add up over the whole test.
 */
#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/adapters/AnalyticsSystem_Adjust.h"
#include "online/analytics/adapters/AnalyticsSystem_Amplitude.h"
#include "online/analytics/adapters/AnalyticsSystem_AppsFlyer.h"
#include "online/analytics/adapters/AnalyticsSystem_FacebookAnalytics.h"
#include "online/analytics/adapters/AnalyticsSystem_Firebase.h"
#include "online/analytics/adapters/AnalyticsSystem_Flurry.h"
#include "online/analytics/adapters/AnalyticsSystem_GameAnalytics.h"
#include "online/analytics/adapters/AnalyticsSystem_LionKit.h"
#include "online/analytics/adapters/AnalyticsSystem_Singular.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

using namespace BraskEngine::Analytics;

namespace {

class StubAdapterTests : public ::testing::Test {
protected:
    // Puts a new adapter on an object of its own, named after the adapter's log tag. Each call
    // makes another one, so adding the same type twice gives two components.
    template <class T>
    T* Add() {
        return engine::GameObject::Create(std::string(T::LOG_TAG)).template AddComponent<T>();
    }

    // Declared before the engine, so it captures from boot to shutdown.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
};

}  // namespace

TEST_F(StubAdapterTests, EveryStubNeedsNoWaitProcessesNoEventAndKeepsItsIdAndHandling) {
    struct Expected {
        IAnalyticsSystem* system;
        const char* id;
        EGlobalDataHandling handling;
    };
    const Expected stubs[] = {
        {Add<AnalyticsSystem_Adjust>(), "Adjust", EGlobalDataHandling::NONE},
        {Add<AnalyticsSystem_Amplitude>(), "Amplitude", EGlobalDataHandling::SET_ALL},
        {Add<AnalyticsSystem_AppsFlyer>(), "AppsFlyer", EGlobalDataHandling::NONE},
        {Add<AnalyticsSystem_FacebookAnalytics>(), "Facebook", EGlobalDataHandling::NONE},
        {Add<AnalyticsSystem_Firebase>(), "Firebase", EGlobalDataHandling::SET_ONE},
        {Add<AnalyticsSystem_Flurry>(), "Flurry", EGlobalDataHandling::SET_ONE},
        {Add<AnalyticsSystem_GameAnalytics>(), "GameAnalytics", EGlobalDataHandling::NONE},
        {Add<AnalyticsSystem_LionKit>(), "LionKit", EGlobalDataHandling::REQUEST},
        {Add<AnalyticsSystem_Singular>(), "Singular", EGlobalDataHandling::NONE},
    };
    for (const Expected& stub : stubs) {
        bool completed = false;
        // False means that the caller need not wait, and the callback must then stay unused. An
        // adapter that answers true would be expected to call it later.
        EXPECT_FALSE(stub.system->Initialise([&completed] { completed = true; })) << stub.id;
        EXPECT_FALSE(completed) << stub.id;
        EXPECT_FALSE(stub.system->CustomEvent("e", {{"a", 1}})) << stub.id;
        EXPECT_EQ(stub.system->_pSystemID(), stub.id);
        EXPECT_EQ(stub.system->_pGlobalDataHandling(), stub.handling) << stub.id;
    }
    // One event was sent to this adapter in the loop, so one warning is expected.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[AnalyticsSystem_GameAnalytics] CustomEvent is not supported"), 1u);
    // Adds a second Adjust adapter just to read the environment it has by default.
    EXPECT_EQ(Add<AnalyticsSystem_Adjust>()->_envSubmission, AnalyticsSystem_Adjust::EAdjustEnvironment::PRODUCTION);
}

TEST_F(StubAdapterTests, DesignEventNamesJoinTheKeptSegmentsAndCutLongOnes) {
    using Seg = AnalyticsSystem_GameAnalytics::Segment;
    const std::string twenty = "abcdefghijklmnopqrst";
    const std::string sixteen = "abcdefghijklmnop";
    // A segment may have 16 characters. The 20 letters are cut to "abcdefghijklmnop", and the
    // error names the uncut text. Segments without a value add nothing, not even a colon.
    EXPECT_EQ(AnalyticsSystem_GameAnalytics::GetDesignEventName(twenty, Seg(), Seg(), Seg(), Seg()), sixteen);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[AnalyticsSystem_GameAnalytics] GetDesignEventName: Event name segment too long:" + twenty),
              1u);
    // Exactly 16 characters still fit. The segments left out in the middle leave no double colon
    // behind, so the result is the first segment followed by ":b:c".
    EXPECT_EQ(AnalyticsSystem_GameAnalytics::GetDesignEventName(sixteen, Seg(""), Seg("b"), Seg(), Seg("c")),
              sixteen + ":b:c");
    // Still the one error from the first call, which shows that the limit itself is not reported
    // as too long.
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
    EXPECT_FALSE(Add<AnalyticsSystem_GameAnalytics>()->SendDesignEvent(Seg("a"), Seg("b"), 2.0f));
}

TEST_F(StubAdapterTests, AReceiptFaultAnswersErrorAndLogsTheReceiptBySizeOnly) {
    auto* appsFlyer = Add<AnalyticsSystem_AppsFlyer>();
    struct Case {
        std::string receipt;
        std::string error;
    };
    const std::string noPayload = R"({"Store":"GooglePlay"})";
    // The payload is JSON held as a text inside the receipt's JSON, so it is parsed separately and
    // can be broken while the receipt around it is sound.
    const std::string badPayload = R"({"Payload":"not json"})";
    const std::string noJson = R"({"Payload":"{\"signature\":\"sig\"}"})";
    const std::string noSignature = R"({"Payload":"{\"json\":\"{}\"}"})";
    const std::string complete = R"({"Payload":"{\"json\":\"{}\",\"signature\":\"sig\"}"})";
    const std::string tag = "[AnalyticsSystem_AppsFlyer] ValidateAndSendPurchaseEvent: ";
    // Builds the ending that stands in for the text itself: "receipt" becomes "(7 characters)".
    const auto sized = [](const std::string& text) { return "(" + std::to_string(text.size()) + " characters)"; };
    // The cases follow the order of the checks, each getting one step further than the one before.
    // The size is not always that of the same text: missing purchase data reports the unpacked
    // payload, 19 characters here, while a missing signature reports the whole receipt.
    const Case cases[] = {
        {"receipt", tag + "Unexpected receipt JSON: " + sized("receipt")},
        {noPayload, tag + "Failed to find payload data: " + sized(noPayload)},
        {badPayload, tag + "Unexpected payload JSON: " + sized("not json")},
        {noJson, tag + "Failed to find purchase data: " + sized(R"({"signature":"sig"})")},
        {noSignature, tag + "Failed to find signature: " + sized(noSignature)},
        {complete, tag + "No Google Play License Key"},
    };
    for (const Case& c : cases) {
        std::vector<AnalyticsSystem_AppsFlyer::EReceiptValidationResult> results;
        appsFlyer->ValidateAndSendPurchaseEvent("gems_100", "0.99", "GBP", c.receipt,
                                                [&results](auto result) { results.push_back(result); });
        // Exactly one answer per call: a fault must not be reported twice, nor go unanswered.
        EXPECT_EQ(results, std::vector{AnalyticsSystem_AppsFlyer::EReceiptValidationResult::ERROR}) << c.error;
        EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1u) << c.error;
    }
    EXPECT_EQ(log.CountContaining("sig\""), 0u);
    // With a licence key a sound receipt ends without an answer: no validation service is attached.
    appsFlyer->_googlePlayLicenseKey = "key";
    int answers = 0;
    appsFlyer->ValidateAndSendPurchaseEvent("gems_100", "0.99", "GBP", complete, [&answers](auto) { ++answers; });
    EXPECT_EQ(answers, 0);
}

TEST_F(StubAdapterTests, TheOtherStubHelpersBuildWhatTheyWouldSend) {
    const AnalyticsDictionary impression =
        AnalyticsSystem_Firebase::SendAdImpression("platform", "source", "unit", "format", "GBP", 0.5);
    EXPECT_TRUE(impression == (AnalyticsDictionary{{"ad_platform", std::string("platform")},
                                                   {"ad_source", std::string("source")},
                                                   {"ad_unit_name", std::string("unit")},
                                                   {"ad_format", std::string("format")},
                                                   {"currency", std::string("GBP")},
                                                   {"value", 0.5}}));
    // Every value becomes text: 3 turns into "3", true into "True" with a capital, and a value
    // that is none into an empty text, with its key kept.
    const std::map<std::string, std::string> texts = AnalyticsSystem_Flurry::CopyEventDataFrom(
        {{"n", 3}, {"b", true}, {"none", std::monostate{}}, {"t", std::string("x")}});
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"n", "3"}, {"b", "True"}, {"none", ""}, {"t", "x"}}));

    auto* facade = engine::GameObject::Create("Analytics").AddComponent<AnalyticsFacade>();
    // The helper below is static and is given only the dictionary, so the facade must exist and
    // hold the value before it is called.
    facade->SetGlobalData("shared", 1);
    AnalyticsDictionary dict{{"shared", 2}, {"own", 3}};
    // Changes the dictionary in place. On a clash the global value wins: "shared" goes from 2 to 1
    // with a warning, and "own", which has no global value, stays 3.
    AnalyticsSystem_LionKit::AddGlobalDataToDict(dict);
    EXPECT_TRUE(dict == (AnalyticsDictionary{{"shared", 1}, {"own", 3}}));
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsSystem_LionKit] AddGlobalDataToDict: Dict already contains key: shared"),
              1u);
    auto* lionKit = Add<AnalyticsSystem_LionKit>();
    // Adding the component is enough to make it the instance; no frame has to run first.
    EXPECT_EQ(AnalyticsSystem_LionKit::_pInstance(), lionKit);
    // A second adapter is reported in the log when it is added, and nothing is thrown.
    Add<AnalyticsSystem_LionKit>();
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AnalyticsSystem_LionKit] Instance already exists"), 1u);
}
