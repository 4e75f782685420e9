/*
 * Boots an engine with or without a launch link, has the scene builder add a handler, and checks
 * which link that handler holds and what it logs. The launch link travels through the application
 * settings and must be there before boot, while later links are pushed through engine::DeepLinks.
 * The handler is then reached through its static instance. The tests also cover what outlives a
 * scene load and what must not outlive an engine.
 */
#include "platform/messaging/KavenorDeepLinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeepLinks.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kavenor::KavenorDeepLinkHandler;

engine::EngineSettings LaunchedWith(const std::optional<std::string>& link) {
    engine::EngineSettings settings;
    // The key is written only when there is a link, so a normal launch is a settings object
    // without it, for which the handler records "[none]".
    if (link) settings.values["application"]["absoluteURL"] = *link;
    return settings;
}

KavenorDeepLinkHandler* AddHandler(const std::string& name) {
    return engine::GameObject::Create(name).AddComponent<KavenorDeepLinkHandler>();
}

TEST(KavenorDeepLinkHandlerTests, TheHandlerRecordsTheLaunchLinkThenEachLinkTheEngineDeliversLoggingOnlySizes) {
    struct Row {
        const char* name;
        std::optional<std::string> launchLink;
        std::string recordedAtStart;
        const char* loggedAtStart;
    };
    for (const Row& row : {Row{"launched normally", std::nullopt, "[none]", "deeplinkURL = [none]"},
                           Row{"launched by a link", "cards://open?token=secret-1", "cards://open?token=secret-1",
                               "deeplinkURL = (27 characters)"}}) {
        // The capture has to exist before the engine boots, because the awake line and the launch
        // link's line are logged while the handler starts.
        engine::LogCapture log;
        testing_support::BootedEngine booted(LaunchedWith(row.launchLink),
                                             [](engine::Scene&) { AddHandler("DeepLinks"); });
        KavenorDeepLinkHandler* handler = KavenorDeepLinkHandler::Instance();
        ASSERT_NE(handler, nullptr) << row.name;
        EXPECT_EQ(handler->deeplinkURL, row.recordedAtStart) << row.name;
        EXPECT_EQ(log.Count("KavenorDeepLinkHandler awake"), 1u) << row.name;
        EXPECT_EQ(log.Count(row.loggedAtStart), 1u) << row.name;

        engine::DeepLinks::Activate("cards://claim?code=secret-22");
        booted->Step();
        EXPECT_EQ(handler->deeplinkURL, "cards://claim?code=secret-22") << row.name << ": the new link replaces it";
        EXPECT_EQ(engine::DeepLinks::AbsoluteURL(), "cards://claim?code=secret-22") << row.name;
        EXPECT_EQ(log.Count("deeplinkURL = (28 characters)"), 1u) << row.name;
        // The word occurs in the delivered link of both rows and in the launch link of the second,
        // so zero matches means no link text reached the log, only its size.
        EXPECT_EQ(log.CountContaining("secret"), 0u) << row.name;
    }
}

TEST(KavenorDeepLinkHandlerTests, ASecondHandlerRemovesItsOwnObjectAndTheFirstKeepsItsLinkAcrossSceneLoads) {
    engine::LogCapture log;
    testing_support::BootedEngine booted(LaunchedWith("cards://launch"),
                                         [](engine::Scene&) { AddHandler("DeepLinks"); });
    // The second object gets a name of its own, so that Find can tell whether it was removed while
    // the first remains.
    booted->GetScenes().RegisterBuilder("Next", [](engine::Scene&) { AddHandler("DeepLinks again"); });
    KavenorDeepLinkHandler* first = KavenorDeepLinkHandler::Instance();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(booted->GetScenes().LoadScene("Next"));
    booted->StepFrames(2);
    EXPECT_EQ(KavenorDeepLinkHandler::Instance(), first) << "the first survives the scene load";
    EXPECT_EQ(engine::GameObject::Find("DeepLinks again"), nullptr) << "the second removed its own object";
    EXPECT_EQ(first->deeplinkURL, "cards://launch");
    // Both handlers log that they are awake; the second does so even though it then gives way.
    EXPECT_EQ(log.Count("KavenorDeepLinkHandler awake"), 2u);

    // No frame is stepped after this call, so the handler must take the link over within Activate
    // itself.
    engine::DeepLinks::Activate("cards://later");
    EXPECT_EQ(first->deeplinkURL, "cards://later");
    EXPECT_EQ(log.Count("deeplinkURL = (13 characters)"), 1u) << "one handler received the link";
}

TEST(KavenorDeepLinkHandlerTests, ANewEngineStartsFromItsOwnLaunchLinkAgain) {
    {
        // The inner scope destroys this engine before the next one boots. Neither its launch link
        // nor the delivered one may show up in the second engine, which starts with no link.
        testing_support::BootedEngine first(LaunchedWith("cards://one"), [](engine::Scene&) { AddHandler("A"); });
        engine::DeepLinks::Activate("cards://delivered");
    }
    testing_support::BootedEngine second(LaunchedWith(std::nullopt), [](engine::Scene&) { AddHandler("B"); });
    ASSERT_NE(KavenorDeepLinkHandler::Instance(), nullptr);
    EXPECT_EQ(KavenorDeepLinkHandler::Instance()->deeplinkURL, "[none]");
    EXPECT_EQ(engine::DeepLinks::AbsoluteURL(), "");
    EXPECT_EQ(engine::DeepLinks::OnDeepLinkActivated().Count(), 1u) << "only the live handler listens";
}

}  // namespace
