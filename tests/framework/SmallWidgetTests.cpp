/*
 * Drives small UI components by stepping frames of chosen length and reading back the scale,
 * alpha, position, sprite or text they produce. The step lengths are picked so that each expected
 * value can be worked out by hand from the component's speed or duration. Components that take
 * their settings when they become active are put on an inactive object, filled in, and then
 * switched on. The chat validator is first called directly, one character at a time, and then
 * through an input field that receives typed text.
 */
#include "framework/ui/ButtonCanvasFader.h"
#include "framework/ui/ButtonPulse.h"
#include "framework/ui/ChatInputValidator.h"
#include "framework/ui/CustomCanvasMesh.h"
#include "framework/ui/ScalePopper.h"
#include "framework/ui/SetScreenSleepTimeout.h"
#include "framework/ui/UAFingerBehaviour.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/widgets/InputField.h"
#include "tests/framework/UiInputTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using BraskEngine::ScalePopper;
using BraskEngine::Easing::EaseType;
using engine::GameObject;
using engine::Vector3;
using Strings = std::vector<std::string>;

using SmallWidgetTests = testing_support::UiInputTests;

// Reads x alone, which stands for the whole scale as long as the object is scaled evenly; the
// pulse test looks at z as well.
float ScaleOf(const GameObject& object) { return object.GetTransform().GetLocalScale().x; }

// A popper on an object of base scale 2 that pops to twice that.
ScalePopper& AddPopper(GameObject& object, float popTime, float unpopTime) {
    // Set before the component is added, so that the popper finds 2 as its base. Pop scales are
    // factors on that base: a factor of 2 peaks at 4.
    object.GetTransform().SetLocalScale({2, 2, 2});
    ScalePopper& popper = *object.AddComponent<ScalePopper>();
    popper._popTime = popTime;
    popper._unpopTime = unpopTime;
    return popper;
}

TEST_F(SmallWidgetTests, AnUntriggeredPopperKeepsItsObjectAtTheBaseScale) {
    GameObject& icon = GameObject::Create("Icon");
    ScalePopper& popper = AddPopper(icon, 0.1f, 0.2f);
    // A peak of 3 would show as a scale of 6 if the popper applied it without being triggered.
    popper._popScale = 3;
    _engine->StepFrames(5);
    EXPECT_EQ(icon.GetTransform().GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(popper._pIsPopping());
}

TEST_F(SmallWidgetTests, APopEasesUpToThePeakAndBackThenRunsItsCallbacks) {
    GameObject& icon = GameObject::Create("Icon");
    ScalePopper& popper = AddPopper(icon, 0.2f, 0.2f);
    Strings ends;
    popper.TriggerPop([&ends] { ends.push_back("first"); });
    _engine->Step(0.1);
    // 0.1 s into a rise of 0.2 s, going from factor 1 to 2. A sine ease-in has covered about 0.29
    // of the way at half time, so the factor is about 1.29 and the scale about 2.59.
    const float up = BraskEngine::Easing::Ease(EaseType::EaseInSine, 0.1f, 0.2f, 1, 2);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 2 * up);
    EXPECT_FLOAT_EQ(popper._pCurrentScale(), up);

    // Triggered again in the middle: the clock restarts, and both callbacks wait for the end.
    popper.TriggerPop([&ends] { ends.push_back("second"); });
    // 0.1 s after the second trigger gives the same scale as before. Had the clock run on, 0.2 s
    // would have passed and the scale would be at its peak of 4.
    _engine->Step(0.1);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 2 * up);
    // 0.25 s since the restart: the rise took 0.2 s, which leaves 0.05 s of the return from 2 to
    // 1.
    _engine->Step(0.15);
    const float down = BraskEngine::Easing::Ease(EaseType::EaseInSine, 0.05f, 0.2f, 2, 1);
    EXPECT_NEAR(ScaleOf(icon), 2 * down, 1e-4f);
    EXPECT_TRUE(ends.empty());
    // 0.45 s in all overshoots the 0.4 s of the pop. The exact comparison below shows that the
    // overshoot does not carry the scale past the base.
    _engine->Step(0.2);
    EXPECT_FALSE(popper._pIsPopping());
    EXPECT_EQ(ScaleOf(icon), 2.0f) << "clamped back to the base";
    EXPECT_EQ(ends, (Strings{"first", "second"}));
    // Callbacks that were kept after the end would run again in these frames.
    _engine->StepFrames(3);
    EXPECT_EQ(ends.size(), 2u) << "each callback runs once";
}

TEST_F(SmallWidgetTests, APopWithoutARiseStartsAtThePeak) {
    GameObject& icon = GameObject::Create("Icon");
    ScalePopper& popper = AddPopper(icon, 0, 0.2f);
    popper.TriggerPop();
    // With no rise to ease over, the first frame is already 0.001 s into the return, just short of
    // the peak of 2 x 2 = 4.
    _engine->Step(0.001);
    EXPECT_NEAR(ScaleOf(icon), 4.0f, 1e-3f);
    _engine->Step(0.1);
    EXPECT_GT(ScaleOf(icon), 2.0f);
    EXPECT_LT(ScaleOf(icon), 4.0f);
    _engine->Step(0.15);
    EXPECT_EQ(ScaleOf(icon), 2.0f);
    EXPECT_FALSE(popper._pIsPopping());
}

TEST_F(SmallWidgetTests, APopWithoutAReturnTimeEndsAtThePeakInsteadOfNeverEnding) {
    GameObject& icon = GameObject::Create("Icon");
    ScalePopper& popper = AddPopper(icon, 0.1f, 0);
    int ends = 0;
    popper.TriggerPop([&ends] { ++ends; });
    _engine->Step(0.05);
    EXPECT_GT(ScaleOf(icon), 2.0f);
    // 0.15 s is past the rise of 0.1 s, and a return of no length ends in the same frame.
    _engine->Step(0.1);
    EXPECT_FALSE(popper._pIsPopping());
    EXPECT_EQ(ends, 1);
    // An exact comparison also fails for a NaN, which a division by the return time of 0 could
    // give.
    EXPECT_EQ(ScaleOf(icon), 2.0f) << "a finite scale, back at the base";
}

TEST_F(SmallWidgetTests, AOneOffPopRemovesItsPopperAndCallsBack) {
    GameObject& icon = GameObject::Create("Icon");
    icon.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    int ends = 0;
    ScalePopper::Pop(icon, 3, 0.1f, 0.1f, EaseType::Linear, EaseType::Linear, [&ends] { ++ends; });
    // Exactly the rise time, so the scale is read at the peak, 0.5 x 3 = 1.5, with the return
    // still to come and no callback yet.
    _engine->Step(0.1);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.5f) << "the peak: three times the scale it had";
    EXPECT_EQ(ends, 0);
    // 0.25 s in all, past the 0.2 s of rise and return together.
    _engine->Step(0.15);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ScaleOf(icon), 0.5f);
    EXPECT_EQ(icon.GetComponent<ScalePopper>(), nullptr) << "destroyed at the end of the frame of the pop's end";
    _engine->StepFrames(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(SmallWidgetTests, ADisabledButtonFadesToItsAlphaAndBackAtTwoUnitsPerSecond) {
    int clicks = 0;
    engine::Button& button = AddButton("Buy", {0, 0}, clicks);
    button.GetGameObject().AddComponent<BraskEngine::ButtonCanvasFader>();
    // Gives the fader a first frame, after which its canvas group can be looked up.
    _engine->Step(0.1);
    auto* group = button.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a canvas group is added when missing";
    EXPECT_EQ(group->GetAlpha(), 1.0f);

    button.SetInteractable(false);
    // 0.1 s at two units a second takes 0.2 off the alpha of 1.
    _engine->Step(0.1);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.8f);
    // Another 0.3 s would bring the alpha down to 0.2, but it stops at the disabled alpha of 0.5.
    _engine->StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f) << "and no lower";

    button.SetInteractable(true);
    // 0.25 s at two units a second is exactly the 0.5 needed to get back to 1.
    _engine->StepFrames(2, 0.125);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "back within a quarter of a second";
}

TEST_F(SmallWidgetTests, APulseSwingsTheScaleBetweenOneAndTwiceTheFactorAboveIt) {
    GameObject& object = AddBox("Play", {0, 0}, {200, 100});
    auto& pulse = *object.AddComponent<BraskEngine::ButtonPulse>();
    pulse._speed = 2 * engine::Mathf::PI;  // one swing a second
    pulse._pScaleFactor(0.25f);
    // The expected values follow 1 + factor x (1 - cos(speed x time)). After 0.5 s the cosine is
    // -1, giving 1 + 0.25 x 2 = 1.5; after 0.75 s it is 0, giving 1.25; after a full second it is
    // 1, giving 1.
    _engine->Step(0.5);
    EXPECT_NEAR(ScaleOf(object), 1.5f, 1e-5f);
    EXPECT_NEAR(object.GetTransform().GetLocalScale().z, 1.5f, 1e-5f);
    _engine->Step(0.25);
    EXPECT_NEAR(ScaleOf(object), 1.25f, 1e-5f);
    _engine->Step(0.25);
    EXPECT_NEAR(ScaleOf(object), 1.0f, 1e-5f);

    // Moves the swing back to its widest point, 1.5, so that a restart at 1 can be told from a
    // swing that merely went on.
    _engine->Step(0.5);
    object.SetActive(false);
    object.SetActive(true);
    // A frame of no length lets the component write its scale without moving its clock.
    _engine->Step(0.0);
    EXPECT_NEAR(ScaleOf(object), 1.0f, 1e-5f) << "enabling starts the swing again at 1";
}

TEST_F(SmallWidgetTests, ACustomMeshGoesToTheCanvasRendererWithOneMaterial) {
    GameObject& object = GameObject::Create("Meter", true);
    // Kept inactive until mesh, material and renderer are assigned, because the component hands
    // them over when it becomes active.
    object.SetActive(false);
    auto* renderer = object.AddComponent<engine::CanvasRenderer>();
    // Starts at three, so that the count of 1 below can only come from the component.
    renderer->SetMaterialCount(3);
    auto& custom = *object.AddComponent<BraskEngine::CustomCanvasMesh>();
    custom._canvas = renderer;
    custom._mesh = std::make_shared<engine::Mesh>();
    custom._material = std::make_shared<engine::Material>("Meter");
    object.SetActive(true);
    EXPECT_EQ(renderer->GetMesh(), custom._mesh);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0), custom._material);
}

TEST_F(SmallWidgetTests, TheFingerFollowsThePointerFastWhileHeldAndSlowlyOnceReleased) {
    GameObject& object = engine::World::Current().CreateChild(*_canvas, "Finger", true);
    object.GetTransform().SetPosition({100, 100, 0});
    GameObject& picture = engine::World::Current().CreateChild(object, "Picture", true);
    auto* image = picture.AddComponent<engine::Image>();
    auto& finger = *object.AddComponent<BraskEngine::UAFingerBehaviour>();
    finger.upImage = std::make_shared<engine::Sprite>("finger_up", engine::Vector2{64, 64});
    finger.downImage = std::make_shared<engine::Sprite>("finger_down", engine::Vector2{64, 64});
    EXPECT_EQ(BraskEngine::UAFingerBehaviour::_pInstance(), &finger);
    engine::Time::SetTimeScale(0);  // the finger moves on unscaled time

    _engine->GetInput().SetMousePosition({300, 500});
    _engine->GetInput().SetMouseButton(0, true);
    // From (100, 100) towards (300, 500), half the way is (200, 300).
    _engine->Step(0.025);  // 0.025 s x 20: half the way
    // The image was not assigned by the test; the finger found it on its child object.
    EXPECT_EQ(finger.FingerImage.Get(), image);
    EXPECT_EQ(image->GetSprite(), finger.downImage);
    EXPECT_EQ(finger.currentMovementSpeed, 20.0f);
    EXPECT_EQ(finger.currentTargetPosition, (engine::Vector2{300, 500}));
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().y, 300.0f);
    // 1.0 s x 20 would be twenty times the way. The fraction stops at 1, so the finger lands on
    // the target instead of shooting past it.
    _engine->Step(1.0);  // at most all the way
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, 300.0f);

    _engine->GetInput().SetMouseButton(0, false);
    _engine->GetInput().SetMousePosition({400, 500});
    // 0.3 of the way from 300 to 400 is 330.
    _engine->Step(0.1);  // 0.1 s x 3
    EXPECT_EQ(image->GetSprite(), finger.upImage);
    EXPECT_FALSE(finger.isMouseDown);
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, 330.0f);
    // The time scale is set through a static call, so it is put back by hand.
    engine::Time::SetTimeScale(1);
}

TEST_F(SmallWidgetTests, TheSleepSettingIsAppliedAtCreation) {
    using Timeout = BraskEngine::SetScreenSleepTimeout::ESleepTimeout;
    for (const auto& [timeout, expected] :
         {std::pair{Timeout::NEVER_SLEEP, -1}, std::pair{Timeout::SYSTEM_SETTING, -2}}) {
        GameObject& object = GameObject::Create("Sleep");
        // Inactive, so that the timeout is assigned before activation applies it.
        object.SetActive(false);
        object.AddComponent<BraskEngine::SetScreenSleepTimeout>()->_sleepTimeout = timeout;
        // 0 is neither of the expected values, so a setting left over from the previous round
        // cannot pass for a new one.
        engine::Screen::SetSleepTimeout(0);
        object.SetActive(true);
        EXPECT_EQ(engine::Screen::SleepTimeout(), expected);
    }
}

TEST(ChatInputValidatorTests, EveryPrintableCharacterGoesInAtTheCaretAndControlCharactersAreRefused) {
    struct Case {
        const char* name;
        // A single UTF-16 unit. An emoji arrives as two of them, so each half has to be accepted
        // by itself.
        char16_t ch;
        bool accepted;
    };
    const Case cases[] = {
        {"a Latin letter", u'b', true},
        {"an accented letter", u'\u00E9', true},
        {"a Cyrillic letter", u'\u0416', true},
        {"a Japanese character", u'\u3042', true},
        {"an Arabic letter", u'\u0628', true},
        {"the first half of an emoji", u'\xD83D', true},
        {"a tab", u'\t', false},
        {"a line feed", u'\n', false},
        {"delete", u'\u007F', false},
        {"a C1 control character", u'\u0085', false},
    };
    for (const Case& typed : cases) {
        SCOPED_TRACE(typed.name);
        BraskEngine::ChatInputValidator validator;
        std::u16string text = u"ac";
        int pos = 1;
        // The return value does not tell acceptance from refusal; only the text and the caret do.
        EXPECT_EQ(validator.Validate(text, pos, typed.ch), typed.ch) << "the character is answered in both cases";
        // With 'b' typed at caret 1, "ac" becomes "abc" and the caret moves to 2. A refused
        // character leaves both as they were.
        EXPECT_EQ(text, typed.accepted ? std::u16string(u"a") + typed.ch + u"c" : std::u16string(u"ac"));
        EXPECT_EQ(pos, typed.accepted ? 2 : 1);
    }
    // A caret beyond the text puts the character at its end.
    BraskEngine::ChatInputValidator validator;
    std::u16string text = u"ab";
    // 9 is brought back to the length, 2, before the insertion, so the caret ends at 3 and not at
    // 10.
    int pos = 9;
    validator.Validate(text, pos, u'c');
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(pos, 3);
}

TEST_F(SmallWidgetTests, AChatFieldTakesWhatAPlayerTypesInAnyLanguage) {
    GameObject& events = GameObject::Create("EventSystem");
    auto& eventSystem = *events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::InputModule>();
    auto& field = *AddBox("Chat", {0, 0}, {600, 80}).AddComponent<engine::InputField>();
    field.SetInputValidator(std::make_shared<BraskEngine::ChatInputValidator>());
    // Typed text goes to the selected object, so the field has to be selected before the frame
    // that delivers it.
    eventSystem.SetSelectedGameObject(&field.GetGameObject());
    // The input is UTF-8. The four-byte emoji reaches the validator as two halves, and the tab
    // behind it is the one character that must be dropped.
    _engine->GetInput().TypeText("Привет, 世界 \xF0\x9F\x91\x8B\t!");
    _engine->Step();
    EXPECT_EQ(field.GetText(), "Привет, 世界 \xF0\x9F\x91\x8B!");
    // The caret counts UTF-16 units, not bytes or visible characters: the emoji counts as two,
    // which makes 14 here.
    EXPECT_EQ(field.GetCaretPosition(), static_cast<int>(engine::text::Utf16Length(field.GetText())));
}

}  // namespace
