/*
 * Checks where layout groups put their children, how large they make them, and when a rebuild
 * happens. Some tests force a rebuild at once and read the rectangles straight after; others step
 * the engine and check that the regular update redoes a layout only when one of its inputs
 * changed. Positions are measured from the parent's centre with y pointing up, so a column's first
 * child has the largest y. Several tests move a child by hand as a probe: if it stays where it was
 * put, no layout ran.
 */
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using Axis = engine::RectTransform::Axis;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// The cast is unchecked, so the object must have been created with a rectangle transform.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }
Vector2 CentreOf(GameObject& object) {
    // The local position is that of the pivot, so it equals the centre only for boxes whose pivot
    // is in the middle.
    const engine::Vector3 position = RectOf(object).GetLocalPosition();
    return {position.x, position.y};
}

class LayoutTests : public ui_testing::UiTest {
protected:
    // A 400 x 600 column with three 100 x 100 children, 10 apart.
    engine::VerticalLayoutGroup& Column() {
        GameObject& column = AddBox(Canvas(), "Column", {0, 0}, {400, 600});
        auto* group = column.AddComponent<engine::VerticalLayoutGroup>();
        group->SetSpacing(10);
        for (const char* name : {"A", "B", "C"}) AddBox(column, name, {0, 0}, {100, 100});
        return *group;
    }

    static std::vector<Vector2> Centres(engine::LayoutGroup& group) {
        std::vector<Vector2> centres;
        // Children come in tree order, which lets the expected lists be written as A, B, C.
        for (GameObject* child : group.GetGameObject().GetChildren()) centres.push_back(CentreOf(*child));
        return centres;
    }
};

TEST_F(LayoutTests, AColumnPlacesItsChildrenByAlignmentAndSpacing) {
    struct Case {
        TextAnchor alignment;
        bool expand;
        std::vector<Vector2> centres;  // relative to the column's centre
    };
    // For UpperLeft, x is -200 + 50 = -150 and the first y is 300 - 50 = 250, with each next child
    // 100 + 10 lower. With expansion each cell grows by 280/3 to 193.33, so centres lie 203.33
    // apart: 250, 46.67, -156.67 when aligned to the top.
    const Case cases[] = {
        // 320 units of children and spacing in 600: 280 to spare.
        {TextAnchor::UpperLeft, false, {{-150, 250}, {-150, 140}, {-150, 30}}},
        {TextAnchor::LowerCenter, false, {{0, -30}, {0, -140}, {0, -250}}},
        {TextAnchor::MiddleCenter, false, {{0, 110}, {0, 0}, {0, -110}}},
        {TextAnchor::MiddleRight, false, {{150, 110}, {150, 0}, {150, -110}}},
        // Forced expansion gives each child a third of the spare room; they sit in their cells by alignment.
        {TextAnchor::UpperCenter, true, {{0, 250}, {0, 46.6667f}, {0, -156.6667f}}},
        {TextAnchor::MiddleCenter, true, {{0, 203.3333f}, {0, 0}, {0, -203.3333f}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(engine::EnumName(testCase.alignment));
        engine::VerticalLayoutGroup& group = Column();
        group.SetChildAlignment(testCase.alignment);
        group.SetChildForceExpand(Axis::Vertical, testCase.expand);
        group.SetChildForceExpand(Axis::Horizontal, false);
        // The setters leave the rectangles to the next update; this applies them now, so no frame
        // has to be stepped.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(group.GetGameObject()));
        const std::vector<Vector2> centres = Centres(group);
        ASSERT_EQ(centres.size(), testCase.centres.size());
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, testCase.centres[i].x, 1e-3f) << i;
            EXPECT_NEAR(centres[i].y, testCase.centres[i].y, 1e-3f) << i;
        }
        // Removes the column with its children, so that each case is laid out alone on the canvas.
        engine::DestroyImmediate(&group.GetGameObject());
    }
}

TEST_F(LayoutTests, ARowThatControlsAndExpandsWidthsSharesTheSpaceInsideThePadding) {
    GameObject& row = AddBox(Canvas(), "Row", {0, 0}, {600, 100});
    auto* group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    // With control on, widths come from the preferred and flexible sizes, so the 1 x 1 given to
    // the boxes below has no influence.
    group->SetChildControl(Axis::Horizontal, true);
    group->SetChildControl(Axis::Vertical, true);
    GameObject& first = AddBox(row, "First", {0, 0}, {1, 1});
    GameObject& fixed = AddBox(row, "Fixed", {0, 0}, {1, 1});
    auto* element = fixed.AddComponent<engine::LayoutElement>();
    element->SetPreferred(Axis::Horizontal, 100);
    // The element asks not to grow, but forced expansion raises its weight to 1, which is why it
    // ends up at 100 plus a full share.
    element->SetFlexible(Axis::Horizontal, 0);
    GameObject& ignored = AddBox(row, "Ignored", {0, 0}, {30, 30});
    // An ignored child takes no width and no gap: three children are laid out, with two gaps of
    // 20, and this box keeps its 30 x 30.
    ignored.AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    GameObject& last = AddBox(row, "Last", {0, 0}, {1, 1});

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    // 580 inside the padding, 40 of spacing, 100 preferred: 440 shared by three weights of 1 (forced).
    const float share = 440.0f / 3.0f;
    EXPECT_NEAR(RectOf(first).GetRect().width, share, 1e-3f);
    EXPECT_NEAR(RectOf(fixed).GetRect().width, 100 + share, 1e-3f);
    EXPECT_FLOAT_EQ(RectOf(fixed).GetRect().height, 90);
    // The left edge at -300, plus 10 of padding, plus half of 146.67 gives about -216.67; Last
    // mirrors it on the right.
    EXPECT_NEAR(CentreOf(first).x, -300 + 10 + share / 2, 1e-3f);
    EXPECT_NEAR(CentreOf(last).x, 300 - 10 - share / 2, 1e-3f);
    EXPECT_EQ(RectOf(ignored).GetRect().Size(), (Vector2{30, 30}));
    // First and Last prefer nothing, so the sum is Fixed's 100, two gaps of 20, and 10 of padding
    // on each side: 160.
    EXPECT_EQ(group->GetPreferredSize(Axis::Horizontal), 0 + 100 + 0 + 40 + 20);
}

TEST_F(LayoutTests, ARebuildAtOnceFollowsANewTextInTheSameFrame) {
    GameObject& panel = AddBox(Canvas(), "Panel", {0, 0}, {300, 10});
    auto* group = panel.AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildControl(Axis::Horizontal, true);
    group->SetChildControl(Axis::Vertical, true);
    group->SetChildForceExpand(Axis::Vertical, false);
    // The panel's height now follows its group's preferred height, which follows the text, so a
    // single rebuild has to carry the change from label to panel.
    panel.AddComponent<engine::ContentSizeFitter>()->SetFit(Axis::Vertical, engine::FitMode::PreferredSize);
    GameObject& label = engine::World::Current().CreateChild(panel, "Label", true);
    auto* text = label.AddComponent<engine::Text>();
    text->SetFontSize(20);  // lines 24 high
    text->SetText("one line");
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));
    EXPECT_FLOAT_EQ(RectOf(label).GetRect().height, 24);
    EXPECT_FLOAT_EQ(RectOf(panel).GetRect().height, 24);

    text->SetText("first line\nsecond line<br>third line");
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));
    // The line feed and the <br> tag each start a new line, so three lines of 24 make 72.
    EXPECT_FLOAT_EQ(RectOf(label).GetRect().height, 72);
    EXPECT_FLOAT_EQ(RectOf(panel).GetRect().height, 72);
}

TEST_F(LayoutTests, TheCanvasUpdateRebuildsOnlyLayoutsWhoseInputsChanged) {
    engine::VerticalLayoutGroup& group = Column();
    group.SetChildForceExpand(Axis::Vertical, false);
    GameObject& hidden = AddBox(group.GetGameObject(), "D", {0, 0}, {100, 100});
    hidden.SetActive(false);
    _engine.Step();
    GameObject& a = group.GetGameObject().GetChild(0);
    EXPECT_EQ(CentreOf(a), (Vector2{-150, 250}));

    // Moving a child is not an input of the layout, so the shift from 250 to 243 must survive the
    // next step.
    RectOf(a).SetAnchoredPosition(RectOf(a).GetAnchoredPosition() + Vector2{0, -7});  // a tween moves it
    _engine.Step();
    EXPECT_EQ(CentreOf(a), (Vector2{-150, 243}));  // nothing the layout depends on changed
    engine::LayoutRebuilder::MarkLayoutForRebuild(RectOf(a));
    // Marking only queues the rebuild; the child returns to 250 when the next step carries it out.
    EXPECT_EQ(CentreOf(a), (Vector2{-150, 243}));
    _engine.Step();
    EXPECT_EQ(CentreOf(a), (Vector2{-150, 250}));

    hidden.SetActive(true);
    _engine.Step();
    EXPECT_EQ(CentreOf(a), (Vector2{-150, 250}));
    // As the fourth child, D sits three steps of 110 below A: 250 - 330 = -80. Without spacing,
    // further down, it is 250 - 300 = -50.
    EXPECT_EQ(CentreOf(hidden), (Vector2{-150, -80}));

    group.SetSpacing(0);
    // Runs the pending layout work without stepping a frame.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(CentreOf(hidden), (Vector2{-150, -50}));
}

TEST_F(LayoutTests, AGroupEnabledDisabledOrRemovedInsideALayoutBetweenFramesCountsAtTheNextUpdate) {
    engine::VerticalLayoutGroup& column = Column();
    GameObject& row = AddBox(column.GetGameObject(), "Row", {0, 0}, {200, 100});
    GameObject& x = AddBox(row, "X", {0, 0}, {40, 40});
    GameObject& y = AddBox(row, "Y", {0, 0}, {40, 40});
    // Reads both positions anew on each call. Both boxes start at {0, 0}, so a gap of 0 means that
    // nothing has arranged them.
    const auto gap = [&x, &y] { return CentreOf(y).x - CentreOf(x).x; };
    _engine.Step();
    EXPECT_FLOAT_EQ(gap(), 0);  // the row has no group yet

    auto* rowGroup = row.AddComponent<engine::HorizontalLayoutGroup>();
    rowGroup->SetSpacing(10);
    // Without this the 110 spare units of the 200 wide row would be split between the cells and
    // the gap would be 105, not 40 + 10 = 50.
    rowGroup->SetChildForceExpand(Axis::Horizontal, false);
    _engine.Step();
    EXPECT_FLOAT_EQ(gap(), 50);

    rowGroup->SetEnabled(false);
    // Puts X on top of Y by hand; a group still at work would push them 50 apart again.
    RectOf(x).SetAnchoredPosition(RectOf(y).GetAnchoredPosition());
    _engine.Step();
    EXPECT_FLOAT_EQ(gap(), 0);  // nothing lays the row out
    rowGroup->SetEnabled(true);
    _engine.Step();
    EXPECT_FLOAT_EQ(gap(), 50);

    // Removing the component at once, between frames, must leave the column's next update working
    // without the row's group, so the overlap made below stays.
    engine::World::Current().DestroyImmediate(*rowGroup);
    RectOf(x).SetAnchoredPosition(RectOf(y).GetAnchoredPosition());
    _engine.Step();
    EXPECT_FLOAT_EQ(gap(), 0);
}

}  // namespace
