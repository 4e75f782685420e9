/*
 * Covers the floating debug texts with the pool behind them, and the frame rate display. A draw
 * call creates the pool when there is none, takes a text from it, fills it in and leaves it active
 * until the frame ends, when the pool takes it back; the tests therefore look at a text before
 * stepping the engine and at the pool's counts after. The template comes from the shipped assets,
 * so most text tests boot the engine over that folder, and one boots without it to see the draw
 * fail.
 */
#include "diagnostics/debugtext/DebugFPSDisplay.h"
#include "diagnostics/debugtext/DebugFloatingText.h"
#include "diagnostics/debugtext/DebugFloatingTextPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/widgets/PlainText.h"
#include "tests/support/BootedEngine.h"
#include "utilities/reflection/ReflectionExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using Pool = BraskEngine::OnDemandPrefabPool<DebugFloatingTextPool, DebugFloatingText>;

// An engine over the shipped assets, which hold the text template.
engine::EngineSettings ShippedAssets() {
    engine::EngineSettings settings;
    // The variable may be unset, in which case getenv returns null and the assets are looked for
    // under the working directory.
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    settings.assetsPath = std::filesystem::path(source != nullptr ? source : ".") / "assets";
    return settings;
}

class DebugFloatingTextTests : public testing::Test {
protected:
    DebugFloatingTextTests() : _engine(ShippedAssets()) {}

    testing_support::BootedEngine _engine;
};

TEST_F(DebugFloatingTextTests, TheFirstDrawMakesThePoolOnceAndLaterDrawsReuseIt) {
    EXPECT_EQ(engine::GameObject::Find("DebugFloatingTextPool"), nullptr);
    DebugFloatingText::Draw({1, 2, 3}, {}, "hello", engine::Color::YELLOW, nullptr);
    DebugFloatingTextPool* pool = Pool::_pInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject().GetName(), "DebugFloatingTextPool");
    // The pool's object sits in the persistent scene, which is why it outlives the scene load
    // further down.
    EXPECT_EQ(pool->GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());
    EXPECT_EQ(pool->_pPoolSize(), 16);
    EXPECT_EQ(pool->_pActiveCount(), 1);
    EXPECT_TRUE(pool->_pHasEndOfFrameWait());

    // A builder that adds nothing is enough: the point is that the load replaces the current
    // scene, after which the second draw must find the same pool instead of making another.
    _engine->GetScenes().RegisterBuilder("Other", [](engine::Scene&) {});
    _engine->GetScenes().LoadScene("Other");
    DebugFloatingText::Draw({0, 0, 0}, {}, "again", engine::Color::WHITE, nullptr);
    EXPECT_EQ(Pool::_pInstance(), pool) << "the pool survives the scene load";
}

TEST_F(DebugFloatingTextTests, ATextWithoutCameraStandsExactlyWhereItIsDrawn) {
    // The offset of (5, 5, 5) is there to show that it has no effect: with no camera to relate it
    // to, the text stands at the bare position.
    DebugFloatingText::Draw({1, 2, 3}, {5, 5, 5}, "hello", engine::Color::YELLOW, nullptr);
    DebugFloatingText* text = nullptr;
    for (DebugFloatingText* candidate : engine::World::Current().FindObjectsOfType<DebugFloatingText>()) {
        // The pool keeps spare texts besides the drawn one, so the active one is picked out. With
        // a single draw in this frame there can be just one.
        if (candidate->GetGameObject().IsActiveSelf()) text = candidate;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetGameObject().GetName(), "DebugFloatingText (Clone)");
    EXPECT_EQ(text->GetTransform().GetPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(text->GetTransform().GetRotation(), engine::Quaternion::IDENTITY);
    ASSERT_NE(text->_pUiText(), nullptr);
    EXPECT_EQ(text->_pUiText()->GetText(), "hello");
    EXPECT_EQ(text->_pUiText()->GetColor(), engine::Color::YELLOW);
}

TEST_F(DebugFloatingTextTests, WithACameraTheOffsetFollowsTheCameraAndTheTextFacesIt) {
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    camera.GetTransform().SetLocalScale({2, 2, 2});
    // The position is the origin, so the text's place is the offset alone after the camera's turn
    // and scale. An offset added without the transform would leave the text at (0, 0, 1).
    DebugFloatingText::Draw({0, 0, 0}, {0, 0, 1}, "seen", engine::Color::WHITE, &camera.GetTransform());
    DebugFloatingText* text = nullptr;
    for (DebugFloatingText* candidate : engine::World::Current().FindObjectsOfType<DebugFloatingText>()) {
        if (candidate->GetGameObject().IsActiveSelf()) text = candidate;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTransform().GetPosition(), camera.GetTransform().TransformVector({0, 0, 1}));
    EXPECT_EQ(text->GetTransform().GetRotation(), camera.GetTransform().GetRotation());
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    // The camera turned after the draw, so the text must turn again within this frame, before it
    // goes back to the pool.
    _engine->Step();
    EXPECT_EQ(text->GetTransform().GetRotation(), camera.GetTransform().GetRotation()) << "faced every frame";
}

TEST_F(DebugFloatingTextTests, SeventeenTextsInAFrameDoubleThePoolAndAllGoBackAtTheFrameEnd) {
    DebugFloatingText::Draw({}, {}, "first", engine::Color::WHITE, nullptr);  // makes the pool
    // Returns the first text, so that the 17 draws below start from an active count of 0. Without
    // the step there would be 18.
    _engine->Step();
    DebugFloatingTextPool* pool = Pool::_pInstance();
    EXPECT_EQ(pool->_pActiveCount(), 0) << "given back at the end of the frame";
    // The pool starts with 16 texts, so the seventeenth draw finds none free and the size doubles
    // to 32.
    for (int i = 0; i < 17; ++i) DebugFloatingText::Draw({}, {}, std::to_string(i), engine::Color::WHITE, nullptr);
    EXPECT_EQ(pool->_pPoolSize(), 32);
    EXPECT_EQ(pool->_pActiveCount(), 17);
    _engine->Step();
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_EQ(pool->_pPoolSize(), 32) << "the grown pool keeps its size";
}

TEST(DebugFloatingTextWithoutTemplateTests, APoolWithoutItsTemplateGivesNothing) {
    testing_support::BootedEngine engine;
    engine::LogCapture log;
    // The pool object is still made, but it stays uninitialised without the template. The draw
    // logs this once and returns instead of failing.
    DebugFloatingText::Draw({}, {}, "lost", engine::Color::WHITE, nullptr);
    EXPECT_EQ(log.CountContaining("Not initialized"), 1U);
    EXPECT_FALSE(Pool::_pInstance()->_pIsInitialised());
}

TEST(DebugFPSDisplayTests, ItHidesItsUiRootWhenMade) {
    testing_support::BootedEngine engine;
    engine::GameObject& root = engine::GameObject::Create("FpsRoot");
    engine::GameObject& display = engine::GameObject::Create("Fps");
    // The object is inactive while the component is added, which holds back its start-up code
    // until the root has been set by reflection. Switching the object on then runs it and hides
    // the root.
    display.SetActive(false);
    DebugFPSDisplay* fps = display.AddComponent<DebugFPSDisplay>();
    BraskEngine::Extensions::SetFieldOrProperty(engine::ValueRef::Of(fps), "_uiRoot", engine::ValueRef::Of(root));
    EXPECT_TRUE(root.IsActiveSelf());
    display.SetActive(true);
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(fps->_pFrameRateTracker()._pMeasurePeriod(), 0.5f);
}

TEST(DebugFPSDisplayTests, TheAnchorTableMapsEachAnchorToItsScreenFraction) {
    // The table is indexed by the anchor's enum value, so its order must match the enum. Fractions
    // run from the left and from the top: upper is y = 0, lower is y = 1.
    const auto& positions = DebugFPSDisplay::TextAnchorPositions();
    EXPECT_EQ(positions[static_cast<size_t>(engine::TextAnchor::UpperCenter)], (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(positions[static_cast<size_t>(engine::TextAnchor::LowerRight)], (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(positions[static_cast<size_t>(engine::TextAnchor::MiddleLeft)], (engine::Vector2{0.0f, 0.5f}));
}

}  // namespace
