#pragma once

#include "platform/sdk/Task.h"

#include "engine/core/Log.h"
#include "engine/runtime/JavaBridge.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kavenor {

// Calls the Java SDK's `method` with `arguments` and a new `Callback` proxy holding the completion
// handle of the answer, which is the last argument; answers the task at once.
template <class Result, class Callback>
Task<Result> RequestWithCallback(const engine::JavaObject& sdk, std::string_view method,
                                 std::vector<engine::JavaArgument> arguments) {
    TaskCompletionSource<Result> tcs;
    arguments.emplace_back(std::shared_ptr<engine::JavaProxy>(std::make_shared<Callback>(tcs)));
    engine::JavaBridge::Call(sdk, method, std::move(arguments));
    return tcs.GetTask();
}

// The proxy of one of the platform's result callbacks (a Java interface with `onResult(result object)`):
// converts the answer and completes the request's task with it, once, on the platform's thread. An answer
// that cannot be read (a field missing or of another kind) completes the task with a default Result,
// whose status is the feature's ErrorUnknown; nothing escapes onto the platform's thread.
template <class Result>
class KavenorAndroidResultCallback : public engine::JavaProxy {
public:
    KavenorAndroidResultCallback(std::string javaInterface, TaskCompletionSource<Result> source)
        : JavaProxy(std::move(javaInterface)), tcs(std::move(source)) {}

    engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> arguments) final {
        if (method != "onResult" || arguments.size() != 1) {
            throw engine::JavaBridgeError(JavaInterface() + " has no method " + std::string(method));
        }
        onResult(arguments[0]);
        return {};
    }

    // The answer as Java handed it: normally an object, which may be null.
    void onResult(const engine::JavaValue& answer) {
        Result result;
        try {
            result = Convert(engine::JavaBridge::AsObject(answer, "result"));
        } catch (const engine::JavaBridgeError& error) {
            engine::Log::Error(JavaInterface() + " onResult: unreadable answer: " + error.what());
            result = Result{};
        }
        tcs.TrySetResult(std::move(result));
    }

protected:
    // The feature's converter of the answer object (which may be null).
    virtual Result Convert(const engine::JavaObject& result) = 0;

private:
    TaskCompletionSource<Result> tcs;
};

}  // namespace Kavenor
