/*
 * Plays the Java side of the bridge with C++ objects kept in a map by number. NewObject looks up a
 * class's factory, and Add stores what it makes and answers the handle; calls and field reads go
 * through Require, which turns a handle back into its instance, and then to that instance's own
 * Call or GetField. A method an instance doesn't know ends in JavaInstance::Call, which throws.
 * One mutex guards the object and class maps; it isn't held while a factory or an instance's Call
 * runs, since both get the vm and may call Add.
 */
#include "platform/emulation/EmulatedJavaVm.h"

#include "platform/emulation/KvHalvoSdkStandIn.h"
#include "platform/sdk/SdkProvider.h"

#include "framework/haptics/HapticManager.h"

#include "engine/runtime/StartupHooks.h"

namespace Kavenor::Emulation {

using engine::JavaBridgeError;
using engine::JavaObject;
using engine::JavaValue;

namespace {

// The application's context: nothing the platform's SDK calls on it.
class Context final : public JavaInstance {
public:
    Context() : JavaInstance(EmulatedJavaVm::CONTEXT_CLASS) {}
};

class Activity final : public JavaInstance {
public:
    Activity() : JavaInstance(EmulatedJavaVm::ACTIVITY_CLASS) {}
    JavaValue Call(EmulatedJavaVm& vm, std::string_view method,
                   std::span<const engine::JavaArgument> arguments) override {
        if (method == "getApplicationContext") {
            // Made on the first request and kept, so repeated calls answer the same handle instead
            // of adding another object each time.
            if (!_context) _context = vm.Add(std::make_shared<Context>());
            return _context;
        }
        return JavaInstance::Call(vm, method, arguments);
    }

private:
    JavaObject _context;
};

}  // namespace

JavaValue JavaInstance::Call(EmulatedJavaVm&, std::string_view method,
                             std::span<const engine::JavaArgument> arguments) {
    if (method == "toString" && arguments.empty()) return _className;
    throw JavaBridgeError("java.lang.NoSuchMethodError: " + _className + "." + std::string(method));
}

JavaValue JavaRecord::Call(EmulatedJavaVm& vm, std::string_view method,
                           std::span<const engine::JavaArgument> arguments) {
    // A getter matches by name alone, whatever the arguments, and comes before the base class, so
    // a record can give its own toString.
    if (const auto found = _getters.find(method); found != _getters.end()) return found->second;
    return JavaInstance::Call(vm, method, arguments);
}

JavaValue JavaRecord::GetField(std::string_view field) const {
    const auto found = _fields.find(field);
    return found != _fields.end() ? found->second : JavaValue{};
}

JavaValue JavaList::Call(EmulatedJavaVm& vm, std::string_view method, std::span<const engine::JavaArgument> arguments) {
    if (method == "size") return static_cast<int32_t>(_items.size());
    if (method == "get" && arguments.size() == 1) {
        const auto* index = std::get_if<int32_t>(&arguments[0]);
        // The index has to be an int32 from 0 to size - 1: with three items 0, 1 and 2 are
        // answered, while 3, -1 or an argument of another type throws.
        if (index == nullptr || *index < 0 || static_cast<size_t>(*index) >= _items.size()) {
            throw JavaBridgeError("java.lang.IndexOutOfBoundsException");
        }
        return _items[static_cast<size_t>(*index)];
    }
    return JavaInstance::Call(vm, method, arguments);
}

EmulatedJavaVm::EmulatedJavaVm() {
    // An ordinary registered object, so calls on it go through Require too; GetStatic hands out
    // this handle as the player's current activity.
    _activity = Add(std::make_shared<Activity>());
    RegisterClass(KvHalvoSdkStandIn::CLASS_NAME,
                  [](EmulatedJavaVm& vm) { return std::make_shared<KvHalvoSdkStandIn>(vm); });
}

void EmulatedJavaVm::RegisterClass(const std::string& className, Factory factory) {
    const std::scoped_lock lock(_mutex);
    _classes[className] = std::move(factory);
}

void EmulatedJavaVm::RemoveClass(const std::string& className) {
    const std::scoped_lock lock(_mutex);
    _classes.erase(className);
}

JavaObject EmulatedJavaVm::Add(std::shared_ptr<JavaInstance> instance) {
    const std::scoped_lock lock(_mutex);
    // Numbers rise and aren't reused, so a handle kept after Release finds nothing instead of some
    // other object. The rising order also lets FindLast, which walks the map backwards, meet the
    // newest object first.
    const int64_t id = _nextId++;
    JavaObject handle(instance->ClassName(), id);
    _objects.emplace(id, std::move(instance));
    return handle;
}

void EmulatedJavaVm::Release(const JavaObject& object) {
    const std::scoped_lock lock(_mutex);
    // Drops the map's reference; a call already running on the instance keeps it alive through the
    // pointer Require gave out.
    _objects.erase(object.Id());
}

std::shared_ptr<JavaInstance> EmulatedJavaVm::Find(const JavaObject& object) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _objects.find(object.Id());
    return found != _objects.end() ? found->second : nullptr;
}

size_t EmulatedJavaVm::_pObjectCount() const {
    const std::scoped_lock lock(_mutex);
    return _objects.size();
}

std::shared_ptr<JavaInstance> EmulatedJavaVm::Require(const JavaObject& object) const {
    std::shared_ptr<JavaInstance> instance = Find(object);
    if (!instance) throw JavaBridgeError("java.lang.NullPointerException: a released object");
    return instance;
}

JavaObject EmulatedJavaVm::GetStatic(std::string_view className, std::string_view field) {
    if (className == BraskEngine::HapticManager::ANDROID_PLAYER_CLASS && field == "currentActivity") return _activity;
    throw JavaBridgeError("java.lang.NoSuchFieldError: " + std::string(className) + "." + std::string(field));
}

JavaObject EmulatedJavaVm::CallStatic(std::string_view className, std::string_view method,
                                      std::span<const engine::JavaArgument>) {
    throw JavaBridgeError("java.lang.NoSuchMethodError: " + std::string(className) + "." + std::string(method));
}

JavaObject EmulatedJavaVm::Call(const JavaObject& target, std::string_view method,
                                std::span<const engine::JavaArgument> arguments) {
    // Answers of other kinds, such as a number or a text, become an empty handle here; CallValue
    // gives them unchanged.
    const JavaValue answer = CallValue(target, method, arguments);
    if (const auto* object = std::get_if<JavaObject>(&answer)) return *object;
    return {};
}

JavaValue EmulatedJavaVm::CallValue(const JavaObject& target, std::string_view method,
                                    std::span<const engine::JavaArgument> arguments) {
    return Require(target)->Call(*this, method, arguments);
}

JavaObject EmulatedJavaVm::NewObject(std::string_view className, std::span<const engine::JavaArgument>) {
    Factory factory;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _classes.find(className);
        if (found == _classes.end()) {
            throw JavaBridgeError("java.lang.ClassNotFoundException: " + std::string(className));
        }
        // Copied out so that the factory can run after the lock is released, and so that a
        // RemoveClass in the meantime doesn't destroy it mid-call.
        factory = found->second;
    }
    return Add(factory(*this));
}

JavaValue EmulatedJavaVm::GetField(const JavaObject& target, std::string_view field) {
    return Require(target)->GetField(field);
}

void EmulatedJavaVm::AttachCurrentThread() {
    // _attached goes down again on detach and _attachCount doesn't: attach, detach, attach leaves
    // them 1 and 2 higher.
    ++_attached;
    ++_attachCount;
}

void EmulatedJavaVm::DetachCurrentThread() { --_attached; }

void InstallWhenEmulated() {
    if (SdkProvider::IsAndroid() && !engine::JavaBridge::_pHasHost()) {
        engine::JavaBridge::InstallHost(std::make_shared<EmulatedJavaVm>());
    }
}

}  // namespace Kavenor::Emulation

ENGINE_STARTUP_HOOK(BeforeSceneLoad, Kavenor::Emulation::InstallWhenEmulated)
