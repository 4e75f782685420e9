#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
// The engine's texture asset.
class Texture;
}  // namespace engine

namespace BraskEngine {

// The record of one movie shown on a texture, with its playback controls. No movie player stands
// behind them: the controls change nothing but the stop time.
class MovieTextureInfo {
public:
    using ReturnFunction = engine::Delegate<void()>;

    float duration = 0.0f;  // seconds
    float currentMovieTime = 0.0f;
    float stopTimeindex = -1.0f;
    int frames = 0;
    engine::Delegate<void()> _playMusicCallback;
    engine::Vector2 offset;
    engine::Vector2 frameSize;
    std::shared_ptr<engine::Texture> staticMask;
    ReturnFunction onMovieComplete;
    engine::Ref<engine::GameObject> cameraObject;
    engine::Ref<engine::GameObject> moviePlane;
    bool isPlaying = false;

    // currentMovieTime / duration.
    float progressDecimal() const { return currentMovieTime / duration; }
    bool IsPlaying() const { return isPlaying; }

    void playMovie() {}
    void playMovie(const ReturnFunction& complete) { (void)complete; }
    void playMovie(int delayFrames) { (void)delayFrames; }
    void playMovie(const ReturnFunction& complete, int delayFrames) {
        (void)complete;
        (void)delayFrames;
    }
    void stopMovie() {}
    void pauseMovie() {}
    void update() {}
    void onGUI() {}

    // The stop time as the fraction frame / frames.
    void goToAndStop(int frame) { stopTimeindex = static_cast<float>(frame) / static_cast<float>(frames); }
    void goToAndStop(float timeIndex) { stopTimeindex = timeIndex; }
};

}  // namespace BraskEngine
