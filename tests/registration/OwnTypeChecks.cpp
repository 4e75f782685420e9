// Code the type registration must refuse at compile time. Each check is compiled alone, with
// -DCHECK=<name>; without one the file is the well-formed control and must compile.
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#define CHECK_CONTROL 0
#define CHECK_ADD 1
#define CHECK_GET 2
#define CHECK_REGISTER 3
#define CHECK_INLINE_NAMES_ANOTHER 4
#define CHECK_UNPREFIXED_WITHOUT_UNDERSCORE 5

#ifndef CHECK
#define CHECK CHECK_CONTROL
#endif

namespace checks {

class Registered : public engine::Component {
    ENGINE_TYPE_INLINE(Registered, engine::Component, "Registered")
public:
    float speed = 0;
    float _rate = 0;
    static void Describe(engine::TypeBuilder<Registered>& type) {
#if CHECK == CHECK_UNPREFIXED_WITHOUT_UNDERSCORE
        ENGINE_FIELD_UNPREFIXED(type, speed);
#else
        ENGINE_FIELD(type, speed);
        ENGINE_FIELD_UNPREFIXED(type, _rate);
#endif
    }
};

// Derived from a registered type, with no declaration of its own unless this is the control.
class Derived : public Registered {
#if CHECK == CHECK_CONTROL
    ENGINE_TYPE_INLINE(Derived, Registered, "Derived")
#endif
};

class Other : public engine::Component {
#if CHECK == CHECK_INLINE_NAMES_ANOTHER
    ENGINE_TYPE_INLINE(Registered, engine::Component, "Other")
#else
    ENGINE_TYPE_INLINE(Other, engine::Component, "Other")
#endif
};

#if CHECK == CHECK_REGISTER
ENGINE_REGISTER_TYPE(Derived)
#endif

inline void Use(engine::GameObject& object) {
#if CHECK == CHECK_CONTROL || CHECK == CHECK_ADD
    object.AddComponent<Derived>();
#endif
#if CHECK == CHECK_CONTROL || CHECK == CHECK_GET
    (void)object.GetComponent<Derived>();
#endif
    (void)object.AddComponent<Other>()->GetType();
    (void)Registered::StaticType();
}

}  // namespace checks
