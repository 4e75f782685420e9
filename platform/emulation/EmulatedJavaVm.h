#pragma once

#include "platform/emulation/JavaThread.h"

#include "engine/runtime/JavaBridge.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Kavenor::Emulation {

class EmulatedJavaVm;

// An object on the emulated phone's Java side.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : _className(std::move(className)) {}
    virtual ~JavaInstance() = default;
    const std::string& ClassName() const { return _className; }
    // toString() answers the class name; an unknown method fails like Java's NoSuchMethodError.
    virtual engine::JavaValue Call(EmulatedJavaVm& vm, std::string_view method,
                                   std::span<const engine::JavaArgument> arguments);
    // A field the object does not have reads as null.
    virtual engine::JavaValue GetField(std::string_view) const { return {}; }

private:
    std::string _className;
};

// A plain Java answer object: public fields by name, and getters answering fixed values.
class JavaRecord final : public JavaInstance {
public:
    using Values = std::map<std::string, engine::JavaValue, std::less<>>;
    JavaRecord(std::string className, Values fields, Values getters = {})
        : JavaInstance(std::move(className)), _fields(std::move(fields)), _getters(std::move(getters)) {}
    engine::JavaValue Call(EmulatedJavaVm& vm, std::string_view method,
                           std::span<const engine::JavaArgument> arguments) override;
    engine::JavaValue GetField(std::string_view field) const override;

private:
    Values _fields;
    Values _getters;
};

// A java.util.List read through size() and get(i).
class JavaList final : public JavaInstance {
public:
    explicit JavaList(std::vector<engine::JavaValue> items)
        : JavaInstance("java.util.ArrayList"), _items(std::move(items)) {}
    engine::JavaValue Call(EmulatedJavaVm& vm, std::string_view method,
                           std::span<const engine::JavaArgument> arguments) override;

private:
    std::vector<engine::JavaValue> _items;
};

// The Java side of the emulated phone, installed as the engine's Java bridge host: objects by handle,
// classes by name (a factory each; a class that is missing fails like ClassNotFoundException), the
// engine player's current activity with its application context, the one Java thread on which the
// platform calls back, and the count of threads attached to the VM. Calls come from any thread.
//   auto vm = std::make_shared<EmulatedJavaVm>();
//   engine::JavaBridge::InstallHost(vm);
class EmulatedJavaVm final : public engine::JavaBridge::IHost {
public:
    using Factory = std::function<std::shared_ptr<JavaInstance>(EmulatedJavaVm& vm)>;

    static constexpr const char* ACTIVITY_CLASS = "android.app.Activity";
    static constexpr const char* CONTEXT_CLASS = "android.content.Context";

    // With the platform's Java SDK (KvHalvoSdkStandIn) among its classes.
    EmulatedJavaVm();

    void RegisterClass(const std::string& className, Factory factory);
    void RemoveClass(const std::string& className);
    // Registers a Java object and answers its handle; Release forgets it.
    engine::JavaObject Add(std::shared_ptr<JavaInstance> instance);
    void Release(const engine::JavaObject& object);
    std::shared_ptr<JavaInstance> Find(const engine::JavaObject& object) const;
    size_t _pObjectCount() const;
    template <class T>
    std::shared_ptr<T> FindLast() const {
        const std::scoped_lock lock(_mutex);
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) {
            if (auto found = std::dynamic_pointer_cast<T>(it->second)) return found;
        }
        return nullptr;
    }

    JavaThread& Thread() { return _thread; }
    int _pAttachedThreads() const { return _attached.load(); }
    int _pAttachCount() const { return _attachCount.load(); }

    engine::JavaObject GetStatic(std::string_view className, std::string_view field) override;
    engine::JavaObject CallStatic(std::string_view className, std::string_view method,
                                  std::span<const engine::JavaArgument> arguments) override;
    engine::JavaObject Call(const engine::JavaObject& target, std::string_view method,
                            std::span<const engine::JavaArgument> arguments) override;
    engine::JavaValue CallValue(const engine::JavaObject& target, std::string_view method,
                                std::span<const engine::JavaArgument> arguments) override;
    engine::JavaObject NewObject(std::string_view className, std::span<const engine::JavaArgument> arguments) override;
    engine::JavaValue GetField(const engine::JavaObject& target, std::string_view field) override;
    void AttachCurrentThread() override;
    void DetachCurrentThread() override;

private:
    std::shared_ptr<JavaInstance> Require(const engine::JavaObject& object) const;

    mutable std::mutex _mutex;
    std::map<int64_t, std::shared_ptr<JavaInstance>> _objects;
    std::map<std::string, Factory, std::less<>> _classes;
    int64_t _nextId = 1;
    engine::JavaObject _activity;
    std::atomic<int> _attached{0};
    std::atomic<int> _attachCount{0};
    JavaThread _thread;
};

// Installs the emulated phone's Java side as the bridge's host when the run is the emulated device and
// no host is installed (a start-up hook, before the first scene).
void InstallWhenEmulated();

}  // namespace Kavenor::Emulation
