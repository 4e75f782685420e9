/*
 * Runs the display card pool on a small engine whose only asset is a card template written to a
 * temporary folder. A pool fills itself with copies as children of its own object, hands them out
 * inactive and takes them back through static calls. Those calls go to the single current pool, so
 * the tests also cover having no pool and having a second one.
 */
#include "round/cards/ControllerDisplayCardPool.h"
#include "tests/round/DataTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ControllerDisplayCardPoolTests : public ::testing::Test {
protected:
    // The folder is declared before the engine, so it exists when the settings are made and
    // outlives the engine at teardown.
    ControllerDisplayCardPoolTests() : _engine(Settings(_assets)) {}

    // Static because it runs while the fixture is still being built. The template has to be on
    // disk before the engine starts on these settings.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Cards/Card.json", R"({"object": {"name": "Card", "rect": true}})");
        return TempAssetSettings(assets);
    }

    // A pool of `size` copies of the card template, started by one frame.
    ControllerDisplayCardPool& MakePool(int size) {
        engine::GameObject& object = engine::GameObject::Create("Pool");
        // The object stays inactive until the template and size are set, so the pool does not
        // start with its fields unset. Activating it and stepping one frame then creates the
        // copies.
        object.SetActive(false);
        auto& pool = *object.AddComponent<ControllerDisplayCardPool>();
        pool._cardTemplate = engine::Resources::Current().LoadTemplate("Cards/Card");
        pool._poolSize = size;
        object.SetActive(true);
        _engine.Step();
        return pool;
    }

    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

}  // namespace

TEST_F(ControllerDisplayCardPoolTests, CardsComeFromThePoolInOrderAndAnExhaustedPoolGrowsByOne) {
    // Static calls are allowed before any pool exists, and a request then gives null.
    EXPECT_EQ(ControllerDisplayCardPool::GetObjectFromPool(), nullptr) << "no pool yet";
    ControllerDisplayCardPool& pool = MakePool(2);
    EXPECT_EQ(ControllerDisplayCardPool::_pInstance(), &pool);
    ASSERT_EQ(pool.GetGameObject().GetChildCount(), 2u);
    engine::GameObject* first = ControllerDisplayCardPool::GetObjectFromPool();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsActiveSelf()) << "it comes back inactive";
    EXPECT_EQ(first, &pool.GetGameObject().GetChild(0));
    first->SetActive(true);
    engine::GameObject* second = ControllerDisplayCardPool::GetObjectFromPool();
    second->SetActive(true);
    // Both of the pool's two cards are out, so this request makes a third child instead of failing
    // or reusing one.
    engine::GameObject* third = ControllerDisplayCardPool::GetObjectFromPool();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool.GetGameObject().GetChildCount(), 3u);

    // A card that leaves play goes back under the pool, inactive, and is the first free one again.
    engine::GameObject& belt = engine::GameObject::Create("Belt");
    first->SetParent(&belt);
    ControllerDisplayCardPool::ReturnObjectToPool(*first);
    EXPECT_EQ(first->GetParent(), &pool.GetGameObject());
    EXPECT_FALSE(first->IsActiveSelf());
    // The third card was never activated, so it is inactive under the pool as well; the returned
    // card must still come before it.
    EXPECT_EQ(ControllerDisplayCardPool::GetObjectFromPool(), first);
}

TEST_F(ControllerDisplayCardPoolTests, ASecondPoolRemovesItselfAndOneTooLargeIsCapped) {
    engine::LogCapture log;
    // One above the maximum asks for 1001 cards; the pool warns and makes 1000. The log capture is
    // already open because the warning comes while the pool is being made.
    ControllerDisplayCardPool& pool = MakePool(ControllerDisplayCardPool::MAX_POOL_SIZE + 1);
    EXPECT_EQ(pool.GetGameObject().GetChildCount(), static_cast<size_t>(ControllerDisplayCardPool::MAX_POOL_SIZE));
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "ControllerDisplayCardPool - Pool size 1001 is more than 1000, using 1000"),
        1u);
    engine::GameObject::Create("Second").AddComponent<ControllerDisplayCardPool>();
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "ControllerDisplayCardPool - Controller already exists, deleting this duplicate: Second"),
              1u);
    // The duplicate warns as soon as it is added, but its object is checked to be gone only after
    // this frame.
    _engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(ControllerDisplayCardPool::_pInstance(), &pool);
}

TEST_F(ControllerDisplayCardPoolTests, WithoutAPoolACardStaysWhereItIs) {
    engine::GameObject& card = engine::GameObject::Create("Card");
    // With no pool to return to, the card is neither deactivated nor given a parent.
    ControllerDisplayCardPool::ReturnObjectToPool(card);
    EXPECT_TRUE(card.IsActiveSelf());
    EXPECT_EQ(card.GetParent(), nullptr);
}
