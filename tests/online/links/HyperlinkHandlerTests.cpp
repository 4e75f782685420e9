/*
 * Taps on a laid-out text and checks which links reach the URL opener, which records the addresses
 * it opened. A tap goes from the input through the event system to the handler on the label, which
 * finds the link under the point and passes it on. Subscribers come first, then a replacement
 * opener function, then the engine's own opener, which accepts only web addresses. The record of
 * opened addresses and the replacement function are static, so a test must not leave them behind
 * for the next one.
 */
#include "online/links/HyperlinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::HyperlinkHandler;

namespace {

// A text with two links on a 1080 x 1920 overlay canvas, tapped as a player would.
class HyperlinkHandlerTests : public ::testing::Test {
protected:
    // The engine is a member and already booted when this body runs, so objects can be created at
    // once. The list of opened addresses is static and is emptied first, because the tests count
    // its entries.
    HyperlinkHandlerTests() {
        engine::UrlOpener::ClearOpened();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas", true);
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::InputModule>();
        engine::GameObject& label = engine::World::Current().CreateChild(canvas, "Label", true);
        // The label sits at the canvas centre (540, 960), so a size of 200 x 100 reaches 100 to
        // either side and 50 up and down.
        static_cast<engine::RectTransform&>(label.GetTransform()).SetSizeDelta({200, 100});  // x 440..640, y 910..1010
        text = label.AddComponent<engine::Text>();
        text->SetFontSize(20);
        handler = label.AddComponent<HyperlinkHandler>();
    }

    // Press and release are both handed to the input before a frame runs; the frames after them
    // let the event system turn the pair into a click on whatever lies under the point.
    void Tap(engine::Vector2 point) {
        _engine->GetInput().SetTouch(0, point);
        _engine->GetInput().ReleaseTouch(0);
        _engine->StepFrames(2);
    }

    engine::LogCapture log;
    testing_support::BootedEngine _engine;
    // Both point at components of the label and are not owned by the fixture.
    engine::Text* text = nullptr;
    HyperlinkHandler* handler = nullptr;
};

// The points depend on the label's rectangle, the font size of 20 and the wording in the first
// test. Y grows upwards: 1000 is 10 below the label's top edge and hits the first line, 980 is 30
// below it and hits the second, where the wrapped text goes on with FAQ.
constexpr engine::Vector2 ON_FIRST_LINK{500, 1000};
constexpr engine::Vector2 ON_SECOND_LINK{450, 980};
// On the first line too, but only 10 from the label's left edge, over the word before the link.
// The tap still lands on the label, just on no link.
constexpr engine::Vector2 BESIDE_THE_LINKS{450, 1000};

TEST_F(HyperlinkHandlerTests, ATapOnAWebLinkOpensItAndATapBesideTheLinksNothing) {
    // One link id is quoted and the other is not, so both ways of writing the tag are covered.
    text->SetText(R"(Read <link="https://example.org/terms">the terms</link> and <link=faq>FAQ</link>.)");
    Tap(BESIDE_THE_LINKS);
    EXPECT_TRUE(engine::UrlOpener::OpenedUrls().empty());
    Tap(ON_FIRST_LINK);
    EXPECT_EQ(engine::UrlOpener::OpenedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
    // "faq" is no web address: it is refused, not handed to anything that might run it.
    Tap(ON_SECOND_LINK);
    // The one entry is still the terms page from the tap before.
    EXPECT_EQ(engine::UrlOpener::OpenedUrls().size(), 1u);
    EXPECT_EQ(log.CountContaining("[UrlOpener] Only http and https addresses are opened"), 1u);
}

TEST_F(HyperlinkHandlerTests, OnlyWebAddressesAreOpened) {
    // Other schemes are refused, and so are addresses that begin with https but have no host or
    // contain a space or a line break.
    const char* refused[] = {"javascript:alert(1)",
                             "file:///etc/passwd",
                             "intent://x#Intent;end",
                             "market://details",
                             "https://",
                             "https://a b",
                             "https://x\n; rm -rf /",
                             "",
                             "ftp://h/f"};
    for (const char* url : refused) EXPECT_FALSE(engine::UrlOpener::Open(url)) << url;
    // The scheme is matched without regard to case, and a plain http address with a port passes as
    // well.
    EXPECT_TRUE(engine::UrlOpener::Open("HTTPS://example.org/a?b=c"));
    EXPECT_TRUE(engine::UrlOpener::Open("http://127.0.0.1:8280/help"));
    // Exactly the two accepted addresses are recorded, so a refused one leaves no entry.
    EXPECT_EQ(engine::UrlOpener::OpenedUrls().size(), 2u);
}

TEST_F(HyperlinkHandlerTests, AnOpenerOrSubscribersTakeOverTheLink) {
    text->SetText(R"(<link="https://example.org/terms">the terms</link>)");
    std::vector<std::string> opened;
    // The function is static and serves every handler. It holds a reference to the local list,
    // which is why the test takes it out again at its end.
    HyperlinkHandler::SetOpenURLFunction([&opened](const std::string& url) { opened.push_back(url); });
    handler->HandleLink("https://example.org/terms");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms"}));
    EXPECT_TRUE(engine::UrlOpener::OpenedUrls().empty());

    std::vector<std::string> heard;
    const auto subscriber = [&heard](const std::string& link) { heard.push_back(link); };
    handler->OnHandleLinkEvent().Subscribe(subscriber);
    // A subscriber gets the raw link id, even one like this that is no web address.
    handler->HandleLink("faq");
    EXPECT_EQ(heard, (std::vector<std::string>{"faq"}));
    EXPECT_EQ(opened.size(), 1u) << "with a subscriber the opener does not run";
    // Must run before the list it refers to goes out of scope. The checks above are EXPECTs, which
    // do not leave the test early, so a failure there still gets here.
    HyperlinkHandler::SetOpenURLFunction({});
}

}  // namespace
