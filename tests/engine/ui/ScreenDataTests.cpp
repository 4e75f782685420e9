/*
 * Checks screens built from JSON data: a scene and a popup template whose widgets name, in their
 * data, the method of a component to call. The fixture writes the files into a temporary folder,
 * boots an engine on them and keeps the boot's log; the tests then tap widgets at their data
 * positions and read which PausePopup methods ran, or look at the loaded sprites and texts. A tap
 * goes to (540, 960) plus an offset taken from the widget's anchored position.
 */
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/text/InvariantText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The component a screen's buttons are bound to by name.
class PausePopup : public engine::Component {
    ENGINE_TYPE(PausePopup, engine::Component)
public:
    // These names are what the "method" entries in the data are matched with. The methods can stay
    // private, since their pointers are taken inside the class.
    static void Describe(engine::TypeBuilder<PausePopup>& type) {
        type.Method("OnBtnResume", &PausePopup::OnBtnResume)
            .Method("SetVolume", &PausePopup::SetVolume)
            .Method("OnToggle", &PausePopup::OnToggle)
            .Method("OnSpeedDown", &PausePopup::OnSpeedDown)
            .Method("OnSpeedUp", &PausePopup::OnSpeedUp);
    }
    // Belongs to the instance and is not shared, so a test can tell which copy of a popup was
    // called.
    std::vector<std::string> _calls;

private:
    void OnBtnResume() { _calls.push_back("resume"); }
    void SetVolume(float volume) { _calls.push_back("volume " + engine::text::FormatFloat(volume)); }
    void OnToggle(bool on) { _calls.push_back(on ? "toggle on" : "toggle off"); }
    void OnSpeedDown() { _calls.push_back("speed down"); }
    void OnSpeedUp() { _calls.push_back("speed up"); }
};
ENGINE_REGISTER_TYPE(PausePopup)

constexpr const char* SCENE = R"({"objects": [
  {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
    {"name": "Pause", "rect": true, "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "PausePopup"}], "children": [
      {"name": "BtnResume", "rect": true, "transform": {"anchoredPosition": [0, 300], "sizeDelta": [300, 100]},
       "components": [{"type": "Image", "sprite": "icon_coin"},
                      {"type": "Button", "onClick": [{"target": "Canvas/Pause", "method": "OnBtnResume"}]}]},
      {"name": "BtnVolume", "rect": true, "transform": {"anchoredPosition": [0, 100], "sizeDelta": [300, 100]},
       "components": [{"type": "Image"},
                      {"type": "Button", "onClick": [{"target": "Canvas/Pause", "component": "PausePopup",
                                                       "method": "SetVolume", "argument": 1}]}]},
      {"name": "Volume", "rect": true, "transform": {"anchoredPosition": [0, -100], "sizeDelta": [200, 40]},
       "components": [{"type": "Image"}, {"type": "Slider", "value": 0.5,
                      "onValueChanged": [{"target": "Canvas/Pause", "method": "SetVolume"}]}]},
      {"name": "Vibrate", "rect": true, "transform": {"anchoredPosition": [0, -300], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Toggle",
                      "onValueChanged": [{"target": "Canvas/Pause", "method": "OnToggle"}]}]},
      {"name": "SpeedUp", "rect": true, "transform": {"anchoredPosition": [0, -500], "sizeDelta": [200, 100]},
       "components": [{"type": "Image"}, {"type": "EventTrigger", "triggers": [
          {"eventID": "PointerDown", "callback": [{"target": "Canvas/Pause", "method": "OnSpeedDown"}]},
          {"eventID": "PointerUp", "callback": [{"target": "Canvas/Pause", "method": "OnSpeedUp"}]}]}]},
      {"name": "Title", "rect": true, "transform": {"anchoredPosition": [-400, 800], "sizeDelta": [200, 100]},
       "components": [{"type": "Text", "text": "Paused", "alignment": "LowerRight", "raycastTarget": false},
                      {"type": "PlainText", "text": "x", "alignment": "MiddleCenter"}]},
      {"name": "Panel", "rect": true, "transform": {"anchoredPosition": [400, 800], "sizeDelta": [200, 100]},
       "components": [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "raycastTarget": false}]},
      {"name": "Broken", "rect": true, "transform": {"anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image", "sprite": "no_such_picture"},
                      {"type": "Button", "onClick": [{"target": "Canvas/Pause", "method": "Nope"}]}]}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "InputModule"}]}]})";

// The button names the template's own root as its target, which the test with two copies relies
// on.
constexpr const char* POPUP = R"({"object": {"name": "Popup", "rect": true, "components": [{"type": "PausePopup"}],
  "children": [{"name": "Close", "rect": true, "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Popup", "method": "OnBtnResume"}]}]}]}})";

class ScreenDataTests : public ::testing::Test {
protected:
    // Settings() writes the data files before the engine is built; the constructor body then boots
    // it on them.
    ScreenDataTests() : _engine(Settings(_assets)) {
        engine::LogCapture log;
        _engine.Boot();
        // Copied because the capture ends with the constructor, while the tests look for messages
        // of the boot later.
        _bootLog = log.Messages();
        _popup = GameObject::Find("Pause")->GetComponent<PausePopup>();
    }

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("scenes/Main.json", SCENE);
        assets.Write("resources/Screens/Popup.json", POPUP);
        // Two borders cannot fit on purpose: one is negative, the other asks for 50 + 50 = 100 of
        // a picture 90 wide.
        assets.Write("resources/Assets/Sprites.json", R"([{"name": "icon_coin", "size": [64, 48]},
            {"name": "panel", "size": [90, 60], "border": [30, 20, 30, 10]},
            {"name": "negative_border", "size": [90, 60], "border": [-1, 0, 0, 0]},
            {"name": "wide_border", "size": [90, 60], "border": [50, 0, 50, 0]}])");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.buildScenes = {"Main"};
        settings.runStartupHooks = false;
        return settings;
    }

    void Tap(Vector2 point) { ui_testing::Tap(_engine, point); }

    // Empties the list, so the next check sees the calls made after this one.
    std::vector<std::string> TakeCalls() { return std::exchange(_popup->_calls, {}); }

    // Must stay declared before `_engine`, whose initializer passes it to Settings(). Members are
    // built in this order and destroyed in reverse, so the folder also outlives the engine.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
    std::vector<engine::LogMessage> _bootLog;
    PausePopup* _popup = nullptr;
};

TEST_F(ScreenDataTests, ButtonsCallTheMethodsTheirDataBindsByName) {
    Tap({540, 960 + 300});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"resume"});
    Tap({540, 960 + 100});  // a whole number is taken as the float the method wants
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"volume 1"});
    // The slider is 200 wide around x 540 and begins at 440, so x 490 is 50 / 200 = 0.25 of the
    // way.
    Tap({490, 960 - 100});  // the slider passes its new value
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"volume 0.25"});
    // The data gives the toggle no state and it starts on, so the first tap turns it off.
    Tap({540, 960 - 300});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"toggle off"});
    // The finger is held down: the callback for the press has to come before the lift.
    ui_testing::Finger(_engine, {540, 960 - 500});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"speed down"});
    ui_testing::Lift(_engine);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"speed up"});
}

TEST_F(ScreenDataTests, PicturesAreNamedFromThePictureTable) {
    auto* image = GameObject::Find("BtnResume")->GetComponent<engine::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite(), engine::Sprite::Find("icon_coin"));  // one shared picture
    // Replaces the 300 by 100 of the data with the size of the picture.
    image->SetNativeSize();
    EXPECT_EQ(static_cast<engine::RectTransform&>(image->GetTransform()).GetRect().Size(), (Vector2{64, 48}));
    // An unknown name leaves the image without a sprite; the object is built all the same.
    EXPECT_EQ(GameObject::Find("Broken")->GetComponent<engine::Image>()->GetSprite(), nullptr);
    const bool logged = std::any_of(_bootLog.begin(), _bootLog.end(), [](const engine::LogMessage& entry) {
        return entry.message == "[Data] No sprite named 'no_such_picture'";
    });
    EXPECT_TRUE(logged);
}

TEST_F(ScreenDataTests, ABindingToAMissingMethodIsLoggedAndCallsNothing) {
    engine::LogCapture log;
    // The middle of Broken, the button bound to "Nope".
    Tap({540 + 300, 960});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
    // The capture began after the boot, so the one message counted comes from the tap.
    EXPECT_EQ(log.Count(engine::LogType::Error, "[UiEvent] 'Canvas/Pause' has no method 'Nope'"), 1u);
}

TEST_F(ScreenDataTests, CopiesOfATemplateCallTheirOwnRoot) {
    GameObject* popupTemplate = engine::Resources::Current().LoadTemplate("Screens/Popup");
    ASSERT_NE(popupTemplate, nullptr);
    GameObject& canvas = *GameObject::Find("Canvas");
    // Two copies of one template hang side by side under the canvas, so a target found by name
    // alone could be the wrong one.
    GameObject& first = engine::Instantiate(*popupTemplate, &canvas);
    GameObject& second = engine::Instantiate(*popupTemplate, &canvas);
    // The second copy's button is chosen, so a binding that went to the first one regardless would
    // be caught.
    second.FindChild("Close")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(first.GetComponent<PausePopup>()->_calls, std::vector<std::string>{});
    EXPECT_EQ(second.GetComponent<PausePopup>()->_calls, std::vector<std::string>{"resume"});
}

TEST_F(ScreenDataTests, TextsTakeTheirAlignmentAndPicturesTheirBorderFromData) {
    const GameObject* title = GameObject::Find("Title");
    // Title carries two text components with different alignments, so a value given to the wrong
    // one would show.
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetAlignment(), engine::TextAnchor::LowerRight);
    EXPECT_EQ(title->GetComponent<engine::PlainText>()->GetAlignment(), engine::TextAnchor::MiddleCenter);
    const auto* panel = GameObject::Find("Panel")->GetComponent<engine::Image>();
    EXPECT_EQ(panel->GetImageType(), engine::ImageType::Sliced);
    // This one fits: 30 + 30 of the width 90 and 20 + 10 of the height 60.
    EXPECT_EQ(panel->GetSprite()->Border(), (engine::Vector4{30, 20, 30, 10}));
    EXPECT_EQ(engine::Sprite::Find("icon_coin")->Border(), engine::Vector4::ZERO);
    for (const char* name : {"negative_border", "wide_border"}) {
        SCOPED_TRACE(name);
        // A border that does not fit is dropped whole, not clamped, and the picture itself can
        // still be found.
        EXPECT_EQ(engine::Sprite::Find(name)->Border(), engine::Vector4::ZERO);
        const std::string warning =
            std::string("[Sprite] The picture ") + name + " has a border that does not fit it: it has none";
        EXPECT_TRUE(std::any_of(_bootLog.begin(), _bootLog.end(),
                                [&](const engine::LogMessage& entry) { return entry.message == warning; }));
    }
}

}  // namespace
