#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector2;

class CanvasTests : public ui_testing::UiTest {
protected:
    static engine::Canvas& AddCanvas(GameObject& object, int sortingOrder) {
        auto* canvas = object.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrder);
        return *canvas;
    }
    static engine::RectTransform& RectOf(const GameObject& object) {
        return static_cast<engine::RectTransform&>(object.GetTransform());
    }
};

// The canvas above a canvas is remembered between frames; each change of the tree above must be seen at once.
TEST_F(CanvasTests, ANestedCanvasSeesEveryChangeOfTheCanvasesAboveIt) {
    engine::World& world = engine::World::Current();
    Canvas().GetComponent<engine::Canvas>()->SetSortingOrder(5);
    GameObject& middle = world.CreateChild(Canvas(), "Middle", true);
    GameObject& leaf = world.CreateChild(middle, "Leaf", true);
    auto* nested = leaf.AddComponent<engine::Canvas>();
    _engine.Step();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->GetRenderOrder(), 5);

    // A canvas added between them.
    engine::Canvas& between = AddCanvas(middle, 7);
    EXPECT_EQ(&nested->GetRootCanvas(), Canvas().GetComponent<engine::Canvas>());
    EXPECT_EQ(nested->GetRenderOrder(), 7);
    // And removed again.
    world.DestroyImmediate(between);
    EXPECT_EQ(nested->GetRenderOrder(), 5);

    // An object above it moved under another root canvas.
    GameObject& other = GameObject::Create("Other", true);
    AddCanvas(other, 9);
    middle.SetParent(&other);
    EXPECT_EQ(nested->GetRenderOrder(), 9);

    // That root canvas's component destroyed at the end of a frame: the nested canvas becomes a root, and
    // takes the screen's size in the next frame.
    engine::Destroy(other.GetComponent<engine::Canvas>());
    _engine.Step();
    EXPECT_TRUE(nested->IsRootCanvas());
    _engine.Step();
    EXPECT_EQ(&nested->GetRootCanvas(), nested);
    EXPECT_EQ(RectOf(leaf).GetRect().Size(), (Vector2{1080, 1920}));

    // Moved back under the first canvas: no longer fitted to the screen.
    leaf.SetParent(&Canvas(), false);
    RectOf(leaf).SetSizeDelta({10, 20});
    _engine.Step();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(RectOf(leaf).GetRect().Size(), (Vector2{10, 20}));
}

}  // namespace
