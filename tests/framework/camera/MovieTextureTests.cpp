/*
 * Covers a registry of movies looked up by name, the record that describes one movie, and the
 * component that builds a quad mesh. The registry and its camera holder are namespace variables
 * that a lookup fills in on demand, so these tests start an engine and check that the next one
 * finds them empty. The record is tested without any engine.
 */
#include "framework/camera/MovieTextureInfo.h"
#include "framework/camera/MovieTextureManager.h"
#include "framework/camera/MovieTextureQuad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using BraskEngine::MovieTextureInfo;
namespace MovieTextureManager = BraskEngine::MovieTextureManager;
using engine::Vector2;
using engine::Vector3;

// Counts instead of stopping at the first match, so that a second holder made by mistake shows up.
size_t HoldersNamed(const char* name) {
    size_t count = 0;
    for (const engine::GameObject* object : engine::World::Current().AllObjects(true)) {
        if (object->GetName() == name) ++count;
    }
    return count;
}

TEST(MovieTextureTests, ALookupMakesOneCameraHolderAndFindsNothing) {
    engine::Engine engine;
    EXPECT_FALSE(MovieTextureManager::movieTextures.has_value());
    // The lookup finds no movie, yet it leaves two things behind: an empty registry and the holder
    // object.
    EXPECT_EQ(MovieTextureManager::getMovie("Intro", {512, 512}, 48, true), nullptr);
    EXPECT_TRUE(MovieTextureManager::movieTextures.has_value());
    ASSERT_TRUE(MovieTextureManager::cameraHolder);
    engine::GameObject& holder = *MovieTextureManager::cameraHolder;
    EXPECT_EQ(holder.GetName(), "MovieTexture Camera Holder");
    EXPECT_EQ(holder.GetTransform().GetPosition(), (Vector3{0, 1000, 0}));
    EXPECT_EQ(holder.GetScene(), &engine::World::Current().GetPersistentScene());  // kept across scene loads
    // Another failed lookup must reuse the holder, which the count of one confirms.
    EXPECT_EQ(MovieTextureManager::getMovie("Intro", {512, 512}, 48, false), nullptr);
    EXPECT_EQ(HoldersNamed("MovieTexture Camera Holder"), 1u);

    auto movie = std::make_shared<MovieTextureInfo>();
    // The registry is an optional that the first lookup has filled; before that there would be
    // nothing to add to. The name alone decides the match, as the empty size and zero passed below
    // still return this same object.
    MovieTextureManager::movieTextures->emplace("Intro", movie);
    EXPECT_EQ(MovieTextureManager::getMovie("Intro", {}, 0, false), movie);
}

TEST(MovieTextureTests, EveryRunStartsWithAnEmptyRegistry) {
    {
        engine::Engine first;
        // Called for its side effect: it creates the registry that the next line writes to.
        MovieTextureManager::getMovie("A", {}, 0, false);
        MovieTextureManager::movieTextures->emplace("A", std::make_shared<MovieTextureInfo>());
    }
    engine::Engine second;
    EXPECT_FALSE(MovieTextureManager::movieTextures.has_value());
    EXPECT_FALSE(MovieTextureManager::cameraHolder);  // the last run's holder is gone with its engine
    EXPECT_EQ(MovieTextureManager::getMovie("A", {}, 0, false), nullptr);
    EXPECT_EQ(HoldersNamed("MovieTexture Camera Holder"), 1u);
}

TEST(MovieTextureTests, TheRecordStopsAtAFrameOrATimeAndIgnoresPlayback) {
    MovieTextureInfo movie;
    EXPECT_FLOAT_EQ(movie.stopTimeindex, -1.0f);
    movie.frames = 48;
    // The argument's type picks the overload. The integer 12 is a frame and becomes 12 / 48 =
    // 0.25, while the float 0.6 is stored unchanged.
    movie.goToAndStop(12);
    EXPECT_FLOAT_EQ(movie.stopTimeindex, 0.25f);
    movie.goToAndStop(0.6f);
    EXPECT_FLOAT_EQ(movie.stopTimeindex, 0.6f);
    movie.duration = 12;
    movie.currentMovieTime = 3;
    // 3 / 12 = 0.25.
    EXPECT_FLOAT_EQ(movie.progressDecimal(), 0.25f);
    int completions = 0;
    // None of these calls may start playback, run a callback or disturb the stop time set above.
    movie.playMovie();
    movie.playMovie([&completions] { ++completions; });
    movie.playMovie(5);
    movie.playMovie([&completions] { ++completions; }, 5);
    movie.update();
    movie.onGUI();
    movie.pauseMovie();
    movie.stopMovie();
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(movie.stopTimeindex, 0.6f);
}

TEST(MovieTextureTests, TheQuadComponentBuildsItsMeshAtCreation) {
    engine::Engine engine;
    engine::GameObject& plane = engine::GameObject::Create("Plane");
    // The filter has to be there first, because the quad looks for it while being added.
    auto* filter = plane.AddComponent<engine::MeshFilter>();
    plane.AddComponent<BraskEngine::MovieTextureQuad>();
    const std::shared_ptr<engine::Mesh>& mesh = filter->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    // The corners run top left, top right, bottom left, bottom right. The triangles 0-1-2 and
    // 2-1-3 share the diagonal and wind the same way, so both face the same side.
    EXPECT_EQ(mesh->GetVertices(), (std::vector<Vector3>{{-1, 1, 1.1f}, {1, 1, 1.1f}, {-1, -1, 1.1f}, {1, -1, 1.1f}}));
    EXPECT_EQ(mesh->GetUv(), (std::vector<Vector2>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(mesh->GetUv2(), mesh->GetUv());
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh->GetBounds().center, (Vector3{0, 0, 1.1f}));
    EXPECT_EQ(mesh->GetBounds().extents, (Vector3{1, 1, 0}));

    engine::LogCapture log;
    // The failure reaches the log as an exception message naming the object, and doesn't leave
    // AddComponent.
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    bare.AddComponent<BraskEngine::MovieTextureQuad>();  // its creation step fails: nothing to hold the quad
    EXPECT_EQ(log.Count(engine::LogType::Exception, "[MovieTextureQuad:Bare] No mesh filter to hold the quad"), 1u);
}

}  // namespace
