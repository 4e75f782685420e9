#pragma once

#include <memory>

namespace BraskEngine {

// A holder of one shared object: it is set only while empty and cleared only by the object it holds.
// The static forms apply the same rules to any holder.
//   Singleton<Settings> holder;  holder.Set(first);  holder.Set(second) == false;  holder.Unset(first);
template <class T>
class Singleton {
public:
    const std::shared_ptr<T>& _pInstance() const { return _instance; }
    // A value sets it (Set); null clears it (Unset of the held object).
    void _pInstance(std::shared_ptr<T> value) {
        if (value) {
            Set(std::move(value));
        } else {
            Unset(_instance);
        }
    }
    // An object is held.
    bool _pExists() const { return _instance != nullptr; }

    // Holds `inst` when it is not null and nothing is held; answers whether it did.
    bool Set(std::shared_ptr<T> inst) { return Set(_instance, std::move(inst)); }
    // Clears the holder when `inst` is the held object; answers whether it did.
    bool Unset(const std::shared_ptr<T>& inst) { return Unset(_instance, inst); }

    static bool Set(std::shared_ptr<T>& holder, std::shared_ptr<T> inst) {
        if (!inst || holder) return false;
        holder = std::move(inst);
        return true;
    }
    static bool Unset(std::shared_ptr<T>& holder, const std::shared_ptr<T>& inst) {
        if (!inst || holder != inst) return false;
        holder.reset();
        return true;
    }

private:
    std::shared_ptr<T> _instance;
};

}  // namespace BraskEngine
