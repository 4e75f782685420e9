#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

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
//
// Liveness: a delegate whose target is an engine object (a member function of a component or scene
// object, or a callable given together with the object that owns what it captures) holds that object's
// liveness. Once the object is destroyed the delegate reads as empty, and calling it calls nothing and
// answers the empty value of R; events skip and drop it.
//   Delegate<void()>(this, [this] { ++_opens; })   // a lambda on this component's life
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <class C>
    Delegate(C* target, R (C::*method)(Args...))
        : _call([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
          _target(target) {
        StoreKey(method);
        BindLife(target);
    }

    template <class C>
    Delegate(const C* target, R (C::*method)(Args...) const)
        : _call([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
          _target(target) {
        StoreKey(method);
        BindLife(target);
    }

    Delegate(R (*function)(Args...)) : _call(function) { StoreKey(function); }  // NOLINT: implicit by design

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable)  // NOLINT: implicit by design
        : _call(std::forward<F>(callable)), _identity(std::make_shared<const char>('\0')) {}

    // A callable bound to the life of `owner` (a lambda that captures a component's `this`); without an
    // owner it is a plain callable. Equal only to its own copies.
    template <class F>
        requires(!std::is_pointer_v<std::remove_cvref_t<F>> && !std::is_member_pointer_v<std::remove_cvref_t<F>> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    Delegate(const Object* owner, F&& callable)
        : _call(std::forward<F>(callable)), _target(owner), _identity(std::make_shared<const char>('\0')) {
        BindLife(owner);
    }

    R operator()(Args... args) const {
        if (!IsAlive()) return Empty();
        return _call(std::forward<Args>(args)...);
    }

    // Set, and its target (when it has one) not destroyed.
    explicit operator bool() const { return static_cast<bool>(_call) && IsAlive(); }

    // False once the engine object the delegate is bound to has been destroyed; true when it is bound
    // to none.
    bool IsAlive() const { return !_bound || !_life.expired(); }

    // The object the delegate calls into (or the owner of a bound callable), or null for free
    // functions and lambdas.
    const void* Target() const { return _target; }

    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    // The bytes of the function it calls (all zero for lambdas), as the type registration keeps them
    // for its named methods (TypeInfo::FindMethod).
    const Key& FunctionKey() const { return _key; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a._call || !b._call) return !a._call && !b._call;
        // The same address may be reused by a later object: the targets' lives must match too.
        const bool sameLife = !a._life.owner_before(b._life) && !b._life.owner_before(a._life);
        return a._target == b._target && a._key == b._key && a._identity == b._identity && sameLife;
    }

private:
    template <class P>
    void StoreKey(const P& pointer) {
        static_assert(sizeof(P) <= sizeof(Key), "function pointer too wide for a delegate key");
        std::memcpy(_key.data(), &pointer, sizeof(P));
    }

    template <class C>
    void BindLife(const C* target) {
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, C>) {
            owner = target;
        } else if constexpr (std::is_polymorphic_v<C>) {
            owner = dynamic_cast<const Object*>(target);  // an interface implemented by an engine object
        }
        if (owner == nullptr) return;
        _life = owner->LifeToken();
        _bound = true;
    }

    static R Empty() {
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_default_constructible_v<R>) {
            return R{};
        } else {
            throw NullReferenceError("Call of a delegate whose target has been destroyed");
        }
    }

    std::function<R(Args...)> _call;
    const void* _target = nullptr;
    Key _key{};
    std::shared_ptr<const char> _identity;
    std::weak_ptr<const void> _life;
    bool _bound = false;
};

}  // namespace engine
