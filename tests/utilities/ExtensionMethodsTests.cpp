/*
 * Runs the extension helpers against a live engine with a canvas, covering text layout, alpha,
 * animation clips, string reversal, bounds and scrolling. The fixture builds the engine first and
 * then the canvas, and the tests hang their boxes under that canvas. ScrollToCenterTests adds a
 * scroll view of known size, so that expected positions can be worked out by hand. Where
 * rectangles are measured after a change made directly in the test, ForceUpdateCanvases may have
 * to run first; the text helper needs no such call.
 */
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Axis = RectTransform::Axis;

namespace {

// An engine whose 1080 x 1920 screen an overlay canvas covers.
class ExtensionMethodsTests : public ::testing::Test {
protected:
    ExtensionMethodsTests() : _canvas(GameObject::Create("Canvas", true)) { _canvas.AddComponent<engine::Canvas>(); }

    // The cast is unchecked, so the object must have a RectTransform. The objects passed here are
    // created with `true` as the last argument.
    static RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

    // A rectangle under `parent`, centred `center` away from the parent's centre.
    static GameObject& AddBox(GameObject& parent, const char* name, Vector2 center, Vector2 size) {
        GameObject& box = engine::World::Current().CreateChild(parent, name, true);
        // The offset counts from the parent's centre as long as the new object's anchors and pivot
        // are central; the scroll fixture changes them for its content afterwards.
        RectOf(box).SetAnchoredPosition(center);
        RectOf(box).SetSizeDelta(size);
        return box;
    }

    // Must stay declared before `_canvas`: members are initialised in declaration order, and
    // creating the canvas object needs a running engine.
    engine::Engine _engine;
    GameObject& _canvas;
};

}  // namespace

TEST_F(ExtensionMethodsTests, ANewTextResizesItsParentsLayoutAtOnce) {
    GameObject& panel = AddBox(_canvas, "Panel", {0, 0}, {300, 10});
    auto* group = panel.AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildControl(Axis::Horizontal, true);
    group->SetChildControl(Axis::Vertical, true);
    group->SetChildForceExpand(Axis::Vertical, false);
    // The fitter sets the panel's height from what its children prefer, replacing the initial 10.
    // The height therefore shows whether the layout has run.
    panel.AddComponent<engine::ContentSizeFitter>()->SetFit(Axis::Vertical, engine::FitMode::PreferredSize);
    GameObject& label = engine::World::Current().CreateChild(panel, "Label", true);
    auto* text = label.AddComponent<engine::Text>();
    text->SetFontSize(20);  // lines 24 high

    ExtensionMethods::SetTextAndRebuildParentLayout(*text, "one line");
    // No engine step or canvas update comes in between, so the height must be right when the
    // helper returns.
    EXPECT_FLOAT_EQ(RectOf(panel).GetRect().height, 24);
    ExtensionMethods::SetTextAndRebuildParentLayout(*text, "first line\nsecond line<br>third line");
    EXPECT_EQ(text->GetText(), "first line\nsecond line<br>third line");
    // The newline and the <br> each start a new line, which makes 3 x 24 = 72, while the stored
    // text keeps the tag.
    EXPECT_FLOAT_EQ(RectOf(panel).GetRect().height, 72);

    // A text at the root has no parent layout to rebuild.
    GameObject& loose = GameObject::Create("Loose", true);
    // There is no value to compare: the call just has to return without throwing.
    ExtensionMethods::SetTextAndRebuildParentLayout(*loose.AddComponent<engine::Text>(), "alone");
}

TEST_F(ExtensionMethodsTests, TheInputFieldShowingTheTextFollowsItWithoutAValueEvent) {
    GameObject& fieldObject = AddBox(_canvas, "Field", {0, 0}, {300, 40});
    auto* field = fieldObject.AddComponent<engine::InputField>();
    GameObject& label = AddBox(fieldObject, "Label", {0, 0}, {300, 40});
    auto* text = label.AddComponent<engine::Text>();
    field->SetTextComponent(text);
    int changes = 0;
    field->OnValueChanged().AddListener([&changes](const std::string&) { ++changes; });

    // The helper is given only the label and has to reach the field on the parent object by
    // itself. A listener count of 0 shows that the field was updated silently.
    ExtensionMethods::SetTextAndRebuildParentLayout(*text, "typed");
    EXPECT_EQ(field->GetText(), "typed");
    EXPECT_EQ(text->GetText(), "typed");
    EXPECT_EQ(changes, 0);
}

TEST_F(ExtensionMethodsTests, AlphaIsWrittenWithTheOtherChannelsKept) {
    auto* image = AddBox(_canvas, "Image", {0, 0}, {10, 10}).AddComponent<engine::Image>();
    // Four different channel values make a swapped or reset channel visible in the comparison.
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    ExtensionMethods::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
}

TEST_F(ExtensionMethodsTests, ClipsShownAtTheirEndsAndPlayedFromTheStart) {
    GameObject& object = GameObject::Create("Popup");
    auto* animation = object.AddComponent<engine::Animation>();
    const auto intro = std::make_shared<engine::AnimationClip>("Intro", 1.0f, false);
    const auto outro = std::make_shared<engine::AnimationClip>("Outro", 0.5f, false);
    animation->AddClip(intro);
    animation->AddClip(outro);
    // Intro becomes the default clip, which the helpers take when they are called without a name.
    animation->SetClip(intro);

    ExtensionMethods::SetToLastFrameOfAnim(*animation, "Outro");
    EXPECT_EQ(animation->GetPose().state, "Outro");
    // The last frame lies at the clip's length, 0.5 for Outro, and is posed without starting
    // playback.
    EXPECT_FLOAT_EQ(animation->GetPose().time, 0.5f);
    EXPECT_FALSE(animation->IsPlaying());

    ExtensionMethods::SetToFirstFrameOfAnim(*animation);  // the default clip
    EXPECT_EQ(animation->GetPose().state, "Intro");
    EXPECT_FLOAT_EQ(animation->GetPose().time, 0.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("Intro")->GetTime(), 0.0f);

    animation->Play("Outro");
    // Outro is now partly played, so the next call must both stop it and begin Intro at time 0.
    _engine.Step(0.1);
    ExtensionMethods::RewindAndPlay(*animation, "Intro");
    EXPECT_TRUE(animation->IsPlaying("Intro"));
    EXPECT_FALSE(animation->IsPlaying("Outro"));
    EXPECT_FLOAT_EQ(animation->GetState("Intro")->GetTime(), 0.0f);

    // A name without a clip ends in the same error as a call without a name once the default clip
    // has been cleared.
    EXPECT_THROW(ExtensionMethods::SetToLastFrameOfAnim(*animation, "Missing"), engine::NullReferenceError);
    animation->SetClip(nullptr);
    EXPECT_THROW(ExtensionMethods::RewindAndPlay(*animation), engine::NullReferenceError);
}

TEST_F(ExtensionMethodsTests, TextsAreReversedByUtf16Units) {
    EXPECT_EQ(ExtensionMethods::ReverseString("abc"), "cba");
    EXPECT_EQ(ExtensionMethods::ReverseString(""), "");
    // Each é takes two bytes in UTF-8 but one UTF-16 unit, so it survives; reversing bytes would
    // have torn it apart.
    EXPECT_EQ(ExtensionMethods::ReverseString("\xC3\xA9t\xC3\xA9!"), "!\xC3\xA9t\xC3\xA9");  // "été!"
    // The emoji is the surrogate pair D83D DE00, and reversing by units puts its halves in the
    // wrong order. The expected literal is split because \xD83D would otherwise swallow the
    // following a as another hex digit.
    EXPECT_EQ(ExtensionMethods::ReverseString(std::u16string_view(u"a\U0001F600b")), (u"b\xDE00\xD83D"
                                                                                      u"a"));
    // A lone surrogate has no valid UTF-8 form, so each of the two halves comes out as U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(ExtensionMethods::ReverseString("a\xF0\x9F\x98\x80"),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "a");  // halves
}

TEST_F(ExtensionMethodsTests, BoxesOfRectanglesInAnotherTransformsSpace) {
    // A null rectangle is accepted and gives a box of zero size at the origin.
    const engine::Bounds none = ExtensionMethods::TransformBoundsTo(nullptr, _canvas.GetTransform());
    EXPECT_EQ(none.center, engine::Vector3::ZERO);
    EXPECT_EQ(none.Size(), engine::Vector3::ZERO);

    GameObject& frame = AddBox(_canvas, "Frame", {100, 0}, {400, 400});
    GameObject& box = AddBox(frame, "Box", {0, 50}, {200, 100});
    engine::Canvas::ForceUpdateCanvases();
    const engine::Bounds inFrame = ExtensionMethods::TransformBoundsTo(&RectOf(box), frame.GetTransform());
    // The box is 200 x 100 around (0, 50) in the frame, so x runs from -100 to 100 and y from 0 to
    // 100.
    EXPECT_EQ(inFrame.Min(), (engine::Vector3{-100, 0, 0}));
    EXPECT_EQ(inFrame.Max(), (engine::Vector3{100, 100, 0}));
    const engine::Bounds inCanvas = ExtensionMethods::TransformBoundsTo(&RectOf(box), _canvas.GetTransform());
    // In canvas space the frame's offset is added: (100, 0) + (0, 50) = (100, 50).
    EXPECT_EQ(inCanvas.center, (engine::Vector3{100, 50, 0}));
}

namespace {

// A 400 x 400 view over 400 x 1000 content hung from the view's top, with rows 100 high.
class ScrollToCenterTests : public ExtensionMethodsTests {
protected:
    ScrollToCenterTests() {
        GameObject& view = AddBox(_canvas, "View", {0, 0}, {400, 400});
        _scroll = view.AddComponent<engine::ScrollRect>();
        _content = &AddBox(view, "Content", {0, 0}, {400, 1000});
        // With anchors and pivot at the top centre and an offset of zero, the content's top edge
        // lies on the view's top edge, and 600 of its 1000 units hang below the view.
        RectOf(*_content).SetAnchorMin({0.5f, 1});
        RectOf(*_content).SetAnchorMax({0.5f, 1});
        RectOf(*_content).SetPivot({0.5f, 1});
        _scroll->SetContent(&RectOf(*_content));
        engine::Canvas::ForceUpdateCanvases();
    }

    // A row whose centre is `fromTop` below the content's top edge.
    RectTransform& Row(float fromTop) {
        // Converts a distance from the top into an offset from the centre, which is 500 below the
        // top of content 1000 high: 50 becomes 450 and 950 becomes -450.
        GameObject& row = AddBox(*_content, "Row", {0, 500 - fromTop}, {400, 100});
        return RectOf(row);
    }

    // Both pointers are set in the constructor and do not own what they point to.
    engine::ScrollRect* _scroll = nullptr;
    GameObject* _content = nullptr;
};

}  // namespace

TEST_F(ScrollToCenterTests, TheTargetComesToTheViewportsCentreAsFarAsTheContentAllows) {
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 1.0f);  // the top shows
    // The distance is taken as a share of the hidden length: 300 / (1000 - 400) = 0.5. Axis 1 is
    // the vertical one.
    EXPECT_FLOAT_EQ(ExtensionMethods::NormalizeScrollDistance(*_scroll, 1, 300), 0.5f);

    // Centring this row needs a scroll of 500 - 200 = 300 out of 600, which is halfway.
    ExtensionMethods::ScrollToCenter(*_scroll, Row(500));  // the middle of the content
    EXPECT_NEAR(_scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-5f);
    ExtensionMethods::ScrollToCenter(*_scroll, Row(500));  // already at the centre: no change
    EXPECT_NEAR(_scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-5f);

    // Centring would need 950 - 200 = 750, more than the 600 available, so the position stops at
    // 0. The row at 50 would need -150 and stops at 1.
    ExtensionMethods::ScrollToCenter(*_scroll, Row(950));  // near the bottom: as far as it goes
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 0.0f);
    ExtensionMethods::ScrollToCenter(*_scroll, Row(50));
    EXPECT_FLOAT_EQ(_scroll->GetVerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollToCenterTests, ContentAsLargeAsTheViewportKeepsItsPosition) {
    RectOf(*_content).SetSizeDelta({400, 400});
    RectTransform& row = Row(100);
    // Nothing is hidden when both heights are 400, so the share is 100 / 0. ScrollToCenter must
    // not pass that infinity on to the scroll position.
    EXPECT_TRUE(std::isinf(ExtensionMethods::NormalizeScrollDistance(*_scroll, 1, 100)));
    const float before = _scroll->GetVerticalNormalizedPosition();
    ExtensionMethods::ScrollToCenter(*_scroll, row);
    EXPECT_EQ(_scroll->GetVerticalNormalizedPosition(), before);

    _scroll->SetContent(nullptr);  // no content: an empty box
    // Empty content gives a hidden length of 0 - 400 = -400, and 200 / -400 = -0.5.
    EXPECT_FLOAT_EQ(ExtensionMethods::NormalizeScrollDistance(*_scroll, 0, 200), -0.5f);
    EXPECT_THROW(ExtensionMethods::NormalizeScrollDistance(*_scroll, 3, 200), engine::ArgumentOutOfRangeError);
}
