/*
 * Drives the interactive widgets as a player would: touches and typed text go into the engine's
 * input, frames are stepped, and the tests then look at the widgets' state and the events they
 * raised. Widgets sit around the middle of a 1080 x 1920 screen, so touch points are worked out
 * from (540, 960). Listeners record into counters or lists, which also shows events that should
 * not have come.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const Vector2 CENTRE{540, 960};

// The object must have been created with a RectTransform, as the cast is not checked.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

using WidgetTests = ui_testing::UiTest;

TEST_F(WidgetTests, AButtonClicksOnlyWhileInteractable) {
    GameObject& object = AddBox(Canvas(), "Button", {0, 0}, {200, 100});
    auto* button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto* group = object.AddComponent<engine::CanvasGroup>();
    // The button's own flag is on again at this point, so the group alone blocks it: both have to
    // allow interaction.
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    button->OnClick().Invoke();  // a click raised in code, as a simulated press does
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTests, AToggleFlipsOnAClickAndReportsEveryChange) {
    auto* toggle = AddBox(Canvas(), "Toggle", {0, 0}, {100, 100}).AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });
    // The toggle starts switched on, so the first tap turns it off.
    Tap(CENTRE);
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(false);  // no change, no event
    toggle->SetIsOn(true);
    // Changes the state silently, so the list ends with true although the toggle is now off.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTests, ASliderTakesItsValueFromThePointerAndKeepsItInRange) {
    auto* slider = AddBox(Canvas(), "Slider", {0, 0}, {200, 40}).AddComponent<engine::Slider>();
    std::vector<float> changes;
    slider->OnValueChanged().AddListener([&changes](float value) { changes.push_back(value); });
    // The slider spans x 440 to 640, so 490 gives 50 / 200 = 0.25. The value follows the touch
    // before the finger lifts.
    Finger({490, 960});
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    Finger({700, 960});  // dragged past the end
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    Lift();
    // The current value 1 lies in the new range and is whole already, so these two calls add no
    // event.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // 60 / 200 = 0.3 of a range from 0 to 10 gives 3.
    Tap({500, 960});
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    // The value is clamped to 0 first, and the event carries the clamped value.
    slider->SetValue(-4);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 3.0f, 0.0f}));
}

class ScrollViewTests : public ui_testing::UiTest {
protected:
    ScrollViewTests() {
        GameObject& view = AddBox(Canvas(), "View", {0, 0}, {400, 400});
        view.AddComponent<engine::RectMask2D>();
        _scroll = view.AddComponent<engine::ScrollRect>();
        _content = &AddBox(view, "Content", {0, 0}, {400, 1000});
        // With anchors and pivot on the top edge, the anchored y tells how far the content has
        // moved up; at 0 its top is level with the view's.
        RectOf(*_content).SetAnchorMin({0.5f, 1});
        RectOf(*_content).SetAnchorMax({0.5f, 1});
        RectOf(*_content).SetPivot({0.5f, 1});
        _scroll->SetContent(&RectOf(*_content));
        GameObject& row = AddBox(*_content, "Row", {0, 0}, {400, 100});
        // The content's top is 500 above its own centre, so the row's centre is 50 below that top.
        // On the screen this is y = 960 + 150 = 1110, where the tests touch it.
        RectOf(row).SetAnchoredPosition({0, 450});  // its centre 150 above the view's centre
        _button = row.AddComponent<engine::Button>();
        _button->OnClick().AddListener([this] { ++_clicks; });
    }
    engine::ScrollRect* _scroll = nullptr;
    GameObject* _content = nullptr;
    engine::Button* _button = nullptr;
    int _clicks = 0;
};

TEST_F(ScrollViewTests, TheNormalisedPositionRunsFromTheContentsBottomToItsTop) {
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 1.0f);
    _scroll->SetVerticalNormalizedPosition(0.0f);
    // The content is 1000 - 400 = 600 higher than the view. Position 0 moves it up by all of that,
    // 0.5 by 300.
    EXPECT_FLOAT_EQ(RectOf(*_content).GetAnchoredPosition().y, 600.0f);
    _scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(*_content).GetAnchoredPosition().y, 300.0f);
    RectOf(*_content).SetSizeDelta({400, 300});  // smaller than the view: it does not move
    _scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(RectOf(*_content).GetAnchoredPosition().y, 300.0f);
}

TEST_F(ScrollViewTests, DraggingOnAButtonScrollsTheViewAndTheButtonDoesNotClick) {
    // A plain tap first proves that this point hits the button; otherwise the missing click after
    // the drag would show nothing.
    Tap({540, 1110});
    EXPECT_EQ(_clicks, 1);
    Finger({540, 1110});
    Finger({540, 1210});
    Lift();
    EXPECT_EQ(_clicks, 1);
    // 100 of the 600 are scrolled, which leaves 500 / 600.
    EXPECT_NEAR(_scroll->GetVerticalNormalizedPosition(), 500.0f / 600.0f, 1e-5f);
    Finger({540, 1110});
    // A further 890 on top of the 100 would make 990, but the movement ends at 600.
    Finger({540, 2000});  // far past the end: the content stays over the view
    Lift();
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 0.0f);
    _scroll->SetVertical(false);
    Finger({540, 1110});
    // A drag of 310 down would scroll back if vertical scrolling were still on.
    Finger({540, 800});
    Lift();
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 0.0f);
}

// Adds characters below code 256 at the end of the text and drops the others.
class DropsWideCharacters final : public engine::InputValidator {
public:
    // What gets added is decided by the changes to text and pos, not by the result, since a
    // dropped character is returned too. Characters arrive as UTF-16 units, so an emoji comes as
    // two, both above 256.
    char16_t Validate(std::u16string& text, int& pos, char16_t ch) override {
        if (ch >= 256) return ch;
        text += ch;
        ++pos;
        return ch;
    }
};

class InputFieldTests : public ui_testing::UiTest {
protected:
    InputFieldTests() {
        GameObject& object = AddBox(Canvas(), "Name", {0, 0}, {400, 80});
        _field = object.AddComponent<engine::InputField>();
        _shown = engine::World::Current().CreateChild(object, "Text", true).AddComponent<engine::Text>();
        _field->SetTextComponent(_shown);
        // The four events share one list, so their order among each other is checked as well.
        _field->OnSelectEvent().AddListener([this](const std::string& text) { _events.push_back("select:" + text); });
        _field->OnValueChanged().AddListener([this](const std::string& text) { _events.push_back("changed:" + text); });
        _field->OnEndEdit().AddListener([this](const std::string& text) { _events.push_back("end:" + text); });
        _field->OnDeselectEvent().AddListener(
            [this](const std::string& text) { _events.push_back("deselect:" + text); });
    }
    void Type(std::string_view text) {
        _engine.GetInput().TypeText(text);
        _engine.Step();
    }
    engine::InputField* _field = nullptr;
    engine::Text* _shown = nullptr;
    std::vector<std::string> _events;
};

TEST_F(InputFieldTests, TypingGoesThroughTheValidatorWhileTheFieldIsSelected) {
    _field->SetInputValidator(std::make_shared<DropsWideCharacters>());
    Type("ignored");  // not selected yet
    Tap(CENTRE);
    EXPECT_TRUE(_field->IsFocused());
    // The accented letter is code 233 and stays; the Cyrillic letters and both halves of the emoji
    // are dropped. The string is taken in one frame and raises one change event.
    Type("H\u00e9llo \u041f\u0440\u0438\U0001F600!");
    EXPECT_EQ(_field->GetText(), "H\u00e9llo !");
    EXPECT_EQ(_shown->GetText(), "H\u00e9llo !");
    // Removes the exclamation mark and the blank, again with a single change event.
    Type("\b\b");
    // A line break is not added but ends the edit: the end event comes first, then the
    // deselection.
    Type("\n");
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(engine::EventSystem::Current()->GetCurrentSelectedGameObject(), nullptr);
    Type("more");
    EXPECT_EQ(_events, (std::vector<std::string>{"select:", "changed:H\u00e9llo !", "changed:H\u00e9llo",
                                                 "end:H\u00e9llo", "deselect:H\u00e9llo"}));
}

TEST_F(InputFieldTests, TheHookAndTheLimitDecideWhatIsAddedAndATapElsewhereEndsTheEdit) {
    _field->SetOnValidateInput(
        [](const std::u16string&, int, char16_t ch) -> char16_t { return ch >= u'0' && ch <= u'9' ? 0 : ch; });
    _field->SetCharacterLimit(5);
    _field->SetText("ab");
    Tap(CENTRE);
    // The digits are refused, so c and d bring the length to 4. The emoji would make it 6 and is
    // left out whole, after which e still fits as the fifth.
    Type("c1d2\U0001F600e");
    EXPECT_EQ(_field->GetText(), "abcde");  // the emoji's two units would pass the limit of 5
    Tap({10, 10});
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(_events.back(), "deselect:abcde");
}

}  // namespace
