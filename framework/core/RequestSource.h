#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>

namespace BraskEngine {

// Who placed a request: any object, told apart by identity, with its text form for logs and debug
// pages (taken when the source is named). An engine object (scene object or component) is also told
// apart by its life: a later object at the same address is another source.
//   requests.RequestState(true, this, 0, true);
//   requests.RequestState(true, &_fadeContext, 0, true);   // a BooleanStateRequests::Context
class RequestSource {
public:
    RequestSource() = default;
    RequestSource(std::nullptr_t) {}  // NOLINT: implicit by design

    template <class T>
    RequestSource(const T* source)  // NOLINT: implicit by design
        : _address(source) {
        if (source == nullptr) return;
        if constexpr (requires { source->ToString(); }) _text = source->ToString();
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            _life = source->LifeToken();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* object = dynamic_cast<const engine::Object*>(source)) _life = object->LifeToken();
        }
    }

    bool IsNull() const { return _address == nullptr; }
    const void* Address() const { return _address; }
    // The text form; empty for none.
    const std::string& ToString() const { return _text; }

    friend bool operator==(const RequestSource& a, const RequestSource& b) {
        const bool sameLife = !a._life.owner_before(b._life) && !b._life.owner_before(a._life);
        return a._address == b._address && sameLife;
    }

private:
    const void* _address = nullptr;
    std::string _text;
    std::weak_ptr<const void> _life;
};

}  // namespace BraskEngine
