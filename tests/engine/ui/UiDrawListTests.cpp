/*
 * Checks the draw items collected from a world's canvases. The tests build small trees of image
 * boxes, and the fixture's two helpers step the engine one frame before they collect, so a test
 * can change the scene and ask again at once. Since a box comes with an image of its own, tests
 * that want a single item switch off the images of boxes that serve only as parents.
 */
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// What a drawing back end gets of the canvases: the shown graphics in draw order, with their screen
// corners, their groups' alpha and their masks' clip.

namespace {

using engine::UiDrawList;

class UiDrawListTests : public ui_testing::UiTest {
protected:
    // Returns object names, so that one comparison covers both the order and what is left out.
    std::vector<std::string> Drawn() {
        _engine.Step();
        std::vector<std::string> names;
        for (const engine::UiDrawItem& item : UiDrawList::Collect(_engine.GetWorld())) {
            names.push_back(item.graphic->GetGameObject().GetName());
        }
        return names;
    }
    engine::UiDrawItem Only() {
        _engine.Step();
        const std::vector<engine::UiDrawItem> items = UiDrawList::Collect(_engine.GetWorld());
        // EXPECT, because ASSERT works only in functions that return void. After a wrong count the
        // test goes on, so an empty list has to give a blank item instead of reaching front().
        EXPECT_EQ(items.size(), 1U);
        return items.empty() ? engine::UiDrawItem{} : items.front();
    }
};

TEST_F(UiDrawListTests, GraphicsDrawInTreeOrderAndACanvasOfHigherSortingOrderAfterThem) {
    engine::GameObject& back = AddBox(Canvas(), "Back", {0, 0}, {100, 100});
    AddBox(back, "Child", {0, 0}, {50, 50});
    engine::GameObject& raised = AddBox(Canvas(), "Raised", {0, 0}, {100, 100});
    AddBox(Canvas(), "Front", {0, 0}, {100, 100});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Back", "Child", "Raised", "Front"}));

    auto* canvas = raised.AddComponent<engine::Canvas>();
    // The tree stays as it is; overridden sorting with order 5 alone moves the nested canvas from
    // before Front to the end.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Back", "Child", "Front", "Raised"}));
}

TEST_F(UiDrawListTests, HiddenAndTransparentGraphicsAreLeftOut) {
    // Four separate reasons to be left out follow: an inactive object, a disabled image, a colour
    // with alpha 0 and a group with alpha 0.
    AddBox(Canvas(), "Inactive", {0, 0}, {10, 10}).SetActive(false);
    AddBox(Canvas(), "Disabled", {0, 0}, {10, 10}).GetComponent<engine::Image>()->SetEnabled(false);
    AddBox(Canvas(), "Clear", {0, 0}, {10, 10}).GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    engine::GameObject& faded = AddBox(Canvas(), "Faded", {0, 0}, {10, 10});
    faded.AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    AddBox(Canvas(), "Shown", {0, 0}, {10, 10});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Shown"}));
}

TEST_F(UiDrawListTests, TheAlphaOfTheGroupsAboveMultipliesTheColourUpToAGroupThatIgnoresItsParents) {
    Canvas().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::GameObject& panel = AddBox(Canvas(), "Panel", {0, 0}, {200, 200});
    // Only the image is switched off. The panel stays active, so its group still acts on the box.
    panel.GetComponent<engine::Image>()->SetEnabled(false);
    panel.AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::GameObject& box = AddBox(panel, "Box", {0, 0}, {10, 10});
    box.GetComponent<engine::Image>()->SetColor({1, 0, 0, 0.8f});
    // 0.8 x 0.5 x 0.5 = 0.2, while red is left as it was.
    EXPECT_FLOAT_EQ(Only().color.a, 0.2f);
    EXPECT_FLOAT_EQ(Only().color.r, 1.0f);

    panel.GetComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    // The canvas's 0.5 drops out but the panel's own still counts: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Only().color.a, 0.4f);
}

TEST_F(UiDrawListTests, CornersAreScreenPixelsAndMasksGiveTheirScreenRectangle) {
    engine::GameObject& mask = AddBox(Canvas(), "Mask", {0, 0}, {100, 40});
    mask.GetComponent<engine::Image>()->SetEnabled(false);
    mask.AddComponent<engine::RectMask2D>();
    AddBox(mask, "Box", {10, 0}, {100, 50});
    const engine::UiDrawItem item = Only();
    // The box is centred at (550, 960), so its 100 x 50 runs from (500, 935) to (600, 985). Corner
    // 0 is the lower left, corner 2 the upper right.
    EXPECT_EQ(item.corners[0], (engine::Vector2{500, 935}));
    EXPECT_EQ(item.corners[2], (engine::Vector2{600, 985}));
    EXPECT_FLOAT_EQ(item.pixelsPerUnit, 1.0f);
    ASSERT_TRUE(item.clip.has_value());
    // The box reaches beyond the mask, yet its corners are not cut; the clip is handed over beside
    // them.
    EXPECT_EQ(*item.clip, (engine::Rect{490, 940, 100, 40}));

    Canvas().GetComponent<engine::Canvas>()->SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(Only().pixelsPerUnit, 2.0f);
}

TEST_F(UiDrawListTests, TurnedAndScaledBranchesGiveTheCornersOfTheirRectanglesWorldCorners) {
    // Turns and uneven scales are nested here, so the order in which the levels are combined
    // affects the result.
    engine::GameObject& outer = AddBox(Canvas(), "Outer", {30, -20}, {200, 100});
    outer.GetTransform().SetLocalEulerAngles({0, 0, 30});
    outer.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
    engine::GameObject& mask = AddBox(outer, "Mask", {5, 7}, {120, 80});
    mask.GetComponent<engine::Image>()->SetEnabled(false);
    mask.AddComponent<engine::RectMask2D>();
    mask.GetTransform().SetLocalEulerAngles({0, 0, -75});
    engine::GameObject& inner = AddBox(mask, "Inner", {-12, 3}, {60, 40});
    inner.GetTransform().SetLocalScale({2, 3, 1});
    outer.GetComponent<engine::Image>()->SetEnabled(false);
    const engine::UiDrawItem item = Only();
    const auto screen = [](const engine::GameObject& object) {
        std::array<engine::Vector2, 4> corners{};
        const auto& rect = static_cast<const engine::RectTransform&>(object.GetTransform());
        const std::array<engine::Vector3, 4> world = rect.GetWorldCorners();
        for (size_t i = 0; i < world.size(); ++i) corners[i] = {world[i].x, world[i].y};
        return corners;
    };
    // Compared without tolerance: a calculation that rounds differently would fail.
    EXPECT_EQ(item.corners, screen(inner)) << "the same as each rectangle's own world corners";
    const std::array<engine::Vector2, 4> masked = screen(mask);
    // The clip is an upright rectangle while the mask is turned, so its left and right sides are
    // the extremes over all four corners.
    float xMin = masked[0].x;
    float xMax = masked[0].x;
    for (const engine::Vector2& corner : masked) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
    }
    ASSERT_TRUE(item.clip.has_value());
    EXPECT_EQ(item.clip->XMin(), xMin);
    EXPECT_EQ(item.clip->XMax(), xMax);
}

}  // namespace
