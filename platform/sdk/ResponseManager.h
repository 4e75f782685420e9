#pragma once

#include <functional>
#include <memory>

namespace Kavenor {

class IResponseDispatcher {
public:
    virtual ~IResponseDispatcher() = default;
    virtual void DispatchResponse() = 0;
};

// One action to run on the main thread.
class ResponseDispatcher final : public IResponseDispatcher {
public:
    explicit ResponseDispatcher(std::function<void()> action) : _action(std::move(action)) {}
    void DispatchResponse() override {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

// A list of actions handed to the main thread: filled from any thread, run in order by the SDK provider's
// per-frame update; entries added while a pass runs (by the actions too) run in the same pass.
namespace ResponseManager {

void AddNewResponseFromAnyThread(std::shared_ptr<IResponseDispatcher> dispatcher);
void DispatchResponseOnUiThread();

}  // namespace ResponseManager

}  // namespace Kavenor
