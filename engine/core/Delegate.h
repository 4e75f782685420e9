#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

// A callable with an identity, so that events can remove "the same callback" again.
// Two delegates are equal when they call the same function on the same target:
//   Delegate<void()>(this, &Screen::OnShown) == Delegate<void()>(this, &Screen::OnShown)
// A delegate made from a lambda is equal only to its own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <class C>
    Delegate(C* target, R (C::*method)(Args...))
        : _call([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
          _target(target) {
        StoreKey(method);
    }

    template <class C>
    Delegate(const C* target, R (C::*method)(Args...) const)
        : _call([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
          _target(target) {
        StoreKey(method);
    }

    Delegate(R (*function)(Args...)) : _call(function) { StoreKey(function); }  // NOLINT: implicit by design

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
                 !std::is_pointer_v<std::remove_cvref_t<F>> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable)  // NOLINT: implicit by design
        : _call(std::forward<F>(callable)), _identity(std::make_shared<const char>('\0')) {}

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }

    explicit operator bool() const { return static_cast<bool>(_call); }

    // The object the delegate calls into, or null for free functions and lambdas.
    const void* Target() const { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a._call || !b._call) return !a._call && !b._call;
        return a._target == b._target && a._key == b._key && a._identity == b._identity;
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class P>
    void StoreKey(const P& pointer) {
        static_assert(sizeof(P) <= sizeof(Key), "function pointer too wide for a delegate key");
        std::memcpy(_key.data(), &pointer, sizeof(P));
    }

    std::function<R(Args...)> _call;
    const void* _target = nullptr;
    Key _key{};
    std::shared_ptr<const char> _identity;
};

}  // namespace engine
