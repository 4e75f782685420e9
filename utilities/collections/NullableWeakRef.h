#pragma once

#include <memory>

namespace BraskEngine {

// A weak reference that never keeps its object alive: the target reads as null before the first
// assignment and once the object is gone.
template <class T>
class NullableWeakRef {
public:
    std::shared_ptr<T> _pTarget() const { return _ref.lock(); }
    void _pTarget(const std::shared_ptr<T>& target) { _ref = target; }

private:
    std::weak_ptr<T> _ref;
};

}  // namespace BraskEngine
