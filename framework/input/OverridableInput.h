#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Touch.h"
#include "engine/ui/events/InputSource.h"

namespace BraskEngine {

// The input source an input module reads touches from, with two hooks through which code replaces the
// touch count and the touches (a simulated tap); without them it answers the device's touches. The
// first one created is _pInstance until it is destroyed.
//   OverridableInput::_pInstance()->_pGetTouchCountOverride([] { return 1; });
class OverridableInput final : public engine::InputSource {
    ENGINE_TYPE(OverridableInput, engine::InputSource)
public:
    using DGetTouchCount = engine::Delegate<int()>;
    using DGetTouch = engine::Delegate<engine::Touch(int index)>;

    static OverridableInput* _pInstance() { return _instance.Get(); }

    const DGetTouchCount& _pGetTouchCountOverride() const { return _getTouchCountOverride; }
    void _pGetTouchCountOverride(DGetTouchCount getTouchCount) { _getTouchCountOverride = std::move(getTouchCount); }
    const DGetTouch& _pGetTouchOverride() const { return _getTouchOverride; }
    void _pGetTouchOverride(DGetTouch getTouch) { _getTouchOverride = std::move(getTouch); }

    int TouchCount() override;
    engine::Touch GetTouch(int index) override;

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    inline static engine::Ref<OverridableInput> _instance;

    DGetTouchCount _getTouchCountOverride;
    DGetTouch _getTouchOverride;
};

}  // namespace BraskEngine
