#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace BraskEngine {

// What a web request queue drives: it sends the request and hears once it has ended, either way.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual void Send() = 0;
    // The callback runs when the request has ended, after its creator's own callbacks.
    virtual void Add_pOnResult(engine::Delegate<void()> onResult) = 0;
    virtual void Remove_pOnResult(const engine::Delegate<void()>& onResult) = 0;
    // The request's text form (the name of its action in the queue).
    virtual std::string ToString() const = 0;
};

}  // namespace BraskEngine
