#pragma once

#include "framework/screens/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

// A screen class T (deriving from ScreenBaseOf<T>) that publishes its one instance: null until the
// screen facade registers a T, then the T registered last (absent once it is destroyed).
//   class ScreenPause : public ScreenBaseOf<ScreenPause> { ... };
//   ScreenPause* pause = ScreenPause::_pInstance();
template <class T>
class ScreenBaseOf : public ScreenBase {
    ENGINE_TYPE_INLINE(ScreenBaseOf, ScreenBase, "ScreenBaseOf")
public:
    static T* _pInstance() { return _instance.Get(); }

protected:
    ScreenBaseOf() = default;

    void OnRegisterScreen() override {
        ScreenBase::OnRegisterScreen();
        _instance = static_cast<T*>(this);
    }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace BraskEngine
