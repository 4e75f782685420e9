#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <optional>
#include <string_view>
#include <vector>

// The manager of the round's card objects. Cards are never destroyed during play: a card object is taken
// from the pool when the belt deals a card (or a rack places one) and goes back when it leaves play; a
// pool without a free object grows by one.
//   engine::GameObject* card = ControllerDisplayCardPool::GetObjectFromPool();
class ControllerDisplayCardPool : public engine::Component {
    ENGINE_TYPE(ControllerDisplayCardPool, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerDisplayCardPool";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerDisplayCardPool - ";
    // The largest pool the layout may ask for at start; a bigger size is capped with a warning.
    static constexpr int MAX_POOL_SIZE = 1000;

    ControllerDisplayCardPool() = default;
    static void Describe(engine::TypeBuilder<ControllerDisplayCardPool>& type);

    static ControllerDisplayCardPool* _pInstance() { return _instance.Get(); }

    // A copy of the card template under the pool, inactive, appended to the pool; null without a template.
    engine::GameObject* CreatePoolObject();
    // The first free (inactive) card object, or a new one when all are in use; it comes back inactive.
    // Null without an instance or before the pool's first activation.
    static engine::GameObject* GetObjectFromPool();
    // Parents the object under the pool again and deactivates it; nothing without an instance.
    static void ReturnObjectToPool(engine::GameObject& object);

    // Editor values.
    engine::Ref<engine::GameObject> _cardTemplate;
    int _poolSize = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    inline static engine::Ref<ControllerDisplayCardPool> _instance;

    std::optional<std::vector<engine::Ref<engine::GameObject>>> _pool;
};
