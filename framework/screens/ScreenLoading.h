#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// A simple loading screen whose spinner image turns about its own z axis.
//   {"type": "ScreenLoading", "_transSpinner": "ScreenLoading/Spinner"}
class ScreenLoading final : public ScreenBaseProject<ScreenLoading> {
    ENGINE_TYPE(ScreenLoading, ScreenBaseProject<ScreenLoading>)
public:
    // Degrees per second of frame time.
    static constexpr float SPINNER_SPEED = -600.0f;

    ScreenLoading() = default;
    static void Describe(engine::TypeBuilder<ScreenLoading>& type);

    // Editor value.
    engine::Ref<engine::Transform> _transSpinner;

protected:
    void OnFrame() override;
};
