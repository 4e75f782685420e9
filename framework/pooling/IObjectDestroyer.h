#pragma once

namespace BraskEngine {

// Takes an object back: an object given out by a manager gives itself back through this.
template <class ObjectT>
class IObjectDestroyer {
public:
    virtual ~IObjectDestroyer() = default;
    virtual void DestroyObject(ObjectT& obj) = 0;
};

}  // namespace BraskEngine
