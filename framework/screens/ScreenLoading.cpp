/*
 * Turns the spinner by speed times frame time, so its pace doesn't depend on the frame rate: a
 * frame of 1/60 s gives -10 degrees.
 */
#include "framework/screens/ScreenLoading.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_TYPE(ScreenLoading)

void ScreenLoading::Describe(engine::TypeBuilder<ScreenLoading>& type) { ENGINE_FIELD(type, _transSpinner); }

void ScreenLoading::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_transSpinner) _transSpinner->Rotate({0.0f, 0.0f, SPINNER_SPEED * engine::Time::DeltaTime()});
}
