/*
 * Checks which interface elements a screen point hits, and in what order. Boxes are stacked over
 * the centre of the screen and the event system is asked for all hits there; the list runs from
 * the element drawn last to the one drawn first. The tests then vary what can remove an element
 * from that list or move it: component switches, groups, masks, tree order, and the sorting order
 * of canvases. Most checks need only the front entry, while those on order compare the complete
 * list of names.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "tests/engine/ui/UiTestScene.h"

#include <functional>

namespace {

using engine::GameObject;
using engine::Vector2;

// Half of the 1080 x 1920 test screen. A box added at {0, 0} is centred on this point.
const Vector2 SCREEN_CENTRE{540, 960};

class HitTestTests : public ui_testing::UiTest {
protected:
    std::string TopmostAt(Vector2 point) {
        // A miss yields an empty list, on which front() would be undefined, so it is turned into a
        // name that no box uses.
        const auto hits = engine::EventSystem::Current()->RaycastAll(point);
        return hits.empty() ? std::string("(none)") : hits.front().gameObject->GetName();
    }
};

TEST_F(HitTestTests, TheLastDrawnElementComesFirstAndTheOthersFollowInDrawOrder) {
    AddBox(Canvas(), "Back", {0, 0}, {400, 400});
    GameObject& middle = AddBox(Canvas(), "Middle", {0, 0}, {300, 300});
    AddBox(middle, "MiddleChild", {0, 0}, {100, 100});
    AddBox(Canvas(), "Front", {0, 0}, {200, 200});
    AddBox(Canvas(), "Elsewhere", {400, 0}, {100, 100});

    std::vector<std::string> names;
    for (const auto& hit : engine::EventSystem::Current()->RaycastAll(SCREEN_CENTRE))
        names.push_back(hit.gameObject->GetName());
    // Elsewhere is centred at x = 940 and reaches from 890 to 990, so it misses the centre. A
    // child is drawn after its parent, which puts MiddleChild ahead of Middle, yet behind Front,
    // the later sibling of Middle.
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "MiddleChild", "Middle", "Back"}));
    EXPECT_EQ(TopmostAt({540 + 400, 960}), "Elsewhere");
    // The largest box, Back, covers x 340 to 740 and y 760 to 1160, so this corner lies outside
    // all of them.
    EXPECT_EQ(TopmostAt({10, 10}), "(none)");
}

// Each case changes the front box (or its surroundings) of a back box / front box pair.
struct SkipCase {
    const char* name;
    // Runs after both boxes exist and before the hit test, and may add objects to the canvas.
    std::function<void(GameObject& canvas, GameObject& front)> change;
    // "Front" when the change leaves the front box able to take hits, "Back" when the hit must
    // fall through to the box behind it.
    const char* topmost;
};

TEST_F(HitTestTests, ObjectsThatDoNotTakeHitsAreSkipped) {
    const SkipCase cases[] = {
        {"unchanged", [](GameObject&, GameObject&) {}, "Front"},
        {"hit-testing off",
         [](GameObject&, GameObject& front) { front.GetComponent<engine::Image>()->SetRaycastTarget(false); }, "Back"},
        {"inactive", [](GameObject&, GameObject& front) { front.SetActive(false); }, "Back"},
        {"image disabled",
         [](GameObject&, GameObject& front) { front.GetComponent<engine::Image>()->SetEnabled(false); }, "Back"},
        {"group does not block",
         [](GameObject&, GameObject& front) { front.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false); },
         "Back"},
        {"parent group does not block",
         [](GameObject& canvas, GameObject& front) {
             // The holder has no graphic and so makes no hit itself. It comes after Back among the
             // canvas's children, so Front would still be drawn on top, and only the group can
             // account for the change.
             GameObject& holder = engine::World::Current().CreateChild(canvas, "Holder", true);
             holder.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
             front.SetParent(&holder);
         },
         "Back"},
        {"own group ignores the parent group",
         [](GameObject& canvas, GameObject& front) {
             GameObject& holder = engine::World::Current().CreateChild(canvas, "Holder", true);
             holder.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
             front.SetParent(&holder);
             // The box's own group still blocks, and ignoring the parent groups stops the search
             // before it reaches the holder's setting.
             front.AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "Front"},
        {"disabled group counts for nothing",
         [](GameObject&, GameObject& front) {
             auto* group = front.AddComponent<engine::CanvasGroup>();
             group->SetBlocksRaycasts(false);
             // Blocking is switched off first, so the box would be skipped if a disabled group
             // still had a say.
             group->SetEnabled(false);
         },
         "Front"},
        {"not interactable, transparent: still hit",
         [](GameObject&, GameObject& front) {
             auto* group = front.AddComponent<engine::CanvasGroup>();
             // Interactability and alpha do not affect hit testing; an invisible box can still
             // cover what lies behind it.
             group->SetInteractable(false);
             group->SetAlpha(0.0f);
         },
         "Front"},
        {"its canvas disabled",
         [](GameObject&, GameObject& front) { front.AddComponent<engine::Canvas>()->SetEnabled(false); }, "Back"},
        {"outside its mask",
         [](GameObject& canvas, GameObject& front) {
             // The mask reaches from 250 to 350 units right of the centre, while the front box
             // covers 100 on either side of it. The tested point is thus inside the box but
             // outside the mask, and the mask alone rejects it.
             GameObject& mask = AddBox(canvas, "Mask", {300, 0}, {100, 100});
             mask.GetComponent<engine::Image>()->SetRaycastTarget(false);
             mask.AddComponent<engine::RectMask2D>();
             front.SetParent(&mask, true);
         },
         "Back"},
    };
    for (const SkipCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AddBox(Canvas(), "Back", {0, 0}, {400, 400});
        GameObject& front = AddBox(Canvas(), "Front", {0, 0}, {200, 200});
        testCase.change(Canvas(), front);
        EXPECT_EQ(TopmostAt(SCREEN_CENTRE), testCase.topmost);
        // Holders and masks are children of the canvas too, so this removes them with whatever was
        // moved under them, and the next case starts with just its own two boxes.
        for (GameObject* object : Canvas().GetChildren()) engine::DestroyImmediate(object);
    }
}

TEST_F(HitTestTests, HitsFollowTargetsAddedDisabledReorderedAndDestroyedBetweenTwoTests) {
    std::vector<std::string> names;
    // Queries afresh on each call, so every expectation below sees the state right after the
    // change before it, with no frame stepped in between.
    const auto namesAtCentre = [&names] {
        names.clear();
        for (const auto& hit : engine::EventSystem::Current()->RaycastAll(SCREEN_CENTRE))
            names.push_back(hit.gameObject->GetName());
        return names;
    };
    GameObject& back = AddBox(Canvas(), "Back", {0, 0}, {400, 400});
    GameObject& front = AddBox(Canvas(), "Front", {0, 0}, {200, 200});
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Front", "Back"}));

    GameObject& added = AddBox(Canvas(), "Added", {0, 0}, {100, 100});
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Added", "Front", "Back"}));

    // Enabled again later, the back box still comes in tree order, not in the order it was enabled.
    back.GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Added", "Front"}));
    back.GetComponent<engine::Image>()->SetEnabled(true);
    back.SetActive(false);
    back.SetActive(true);
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Added", "Front", "Back"}));

    // The first sibling is drawn first, so the box moves from the head of the hits to the tail.
    added.SetSiblingIndex(0);
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Front", "Back", "Added"}));

    // A second graphic on one object still makes one hit.
    front.AddComponent<engine::Image>();
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Front", "Back", "Added"}));

    engine::DestroyImmediate(&front);
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Back", "Added"}));
    // Unlike DestroyImmediate above, this takes effect at the end of the frame, so a step is
    // needed before the box is gone from the hits.
    engine::Destroy(&added);
    _engine.Step();
    EXPECT_EQ(namesAtCentre(), (std::vector<std::string>{"Back"}));
}

TEST_F(HitTestTests, ANestedCanvasWithOverrideSortingDrawsByItsOwnOrder) {
    GameObject& early = AddBox(Canvas(), "Early", {0, 0}, {200, 200});
    AddBox(Canvas(), "Late", {0, 0}, {200, 200});
    auto* nested = early.AddComponent<engine::Canvas>();
    // Set while overriding is still off, so it has no effect until SetOverrideSorting below, which
    // makes the stored 5 count.
    nested->SetSortingOrder(5);
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "Late");  // without override sorting it takes its parent's order
    nested->SetOverrideSorting(true);
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "Early");
    // A negative order places the nested canvas beneath its parent's content, although it is a
    // child of it.
    nested->SetSortingOrder(-1);
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "Late");
}

TEST_F(HitTestTests, RootCanvasesDrawBySortingOrderThenSceneOrder) {
    GameObject& other = GameObject::Create("Other", true);
    auto* otherCanvas = other.AddComponent<engine::Canvas>();
    AddBox(Canvas(), "OnFirst", {0, 0}, {200, 200});
    AddBox(other, "OnOther", {0, 0}, {200, 200});
    // Neither order has been set, so the two canvases tie and the one created later in the scene
    // is drawn on top.
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "OnOther");
    Canvas().GetComponent<engine::Canvas>()->SetSortingOrder(2);
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "OnFirst");
    otherCanvas->SetSortingOrder(3);
    EXPECT_EQ(TopmostAt(SCREEN_CENTRE), "OnOther");
}

}  // namespace
