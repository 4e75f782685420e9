/*
 * Forwards Java access to whichever host is installed and turns its answers into typed C++ values.
 * Each forwarded call takes its own shared reference to the host under a lock, then runs without
 * the lock. Calls on an object check the host first and the target second, so a missing host is
 * reported even for a null target. The typed reads and CallString fetch a JavaValue and pass it
 * through the As functions, which hold all the conversion rules.
 */
#include "engine/runtime/JavaBridge.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

// The mutex guards only the pointer, not the host's own state: hosts may be called from several
// threads at once.
struct InstalledHost {
    std::mutex mutex;
    std::shared_ptr<JavaBridge::IHost> host;
};

// A local static is created on first use, thread-safely, so a host can be installed even during
// static initialization.
InstalledHost& Installed() {
    static InstalledHost installed;
    return installed;
}

// A copy, so that a host replaced meanwhile lives to the end of the call.
std::shared_ptr<JavaBridge::IHost> Host() {
    // The lock ends with this function, so a host may call back into the bridge without blocking
    // on the non-recursive mutex.
    InstalledHost& installed = Installed();
    const std::scoped_lock lock(installed.mutex);
    if (!installed.host) throw JavaBridgeError("No Java VM on this platform");
    return installed.host;
}

// Lets hosts rely on a non-null target; `what` is the method or field name, used only in the
// message.
void RequireTarget(const JavaObject& target, std::string_view what) {
    if (target.IsNull()) throw JavaBridgeError("Java access '" + std::string(what) + "' on a null object");
}

// Being noreturn, it lets the As functions end with this call and no return value.
[[noreturn]] void WrongKind(std::string_view what, std::string_view wanted) {
    throw JavaBridgeError("Java value '" + std::string(what) + "' is not " + std::string(wanted));
}

}  // namespace

// Missing text becomes the null object, which differs from an empty string: that is passed on as a
// String.
JavaArgument JavaString(const std::optional<std::string>& text) {
    if (text) return *text;
    return JavaObject{};
}

// The default for hosts that create no objects: every class is reported as missing.
JavaObject JavaBridge::IHost::NewObject(std::string_view className, std::span<const JavaArgument>) {
    throw JavaBridgeError("No Java class " + std::string(className));
}

// A host that does not override this has no readable fields, so even a read that allows null
// throws.
JavaValue JavaBridge::IHost::GetField(const JavaObject& target, std::string_view field) {
    throw JavaBridgeError("No field " + std::string(field) + " on " + target.ClassName());
}

JavaObject JavaBridge::GetStatic(std::string_view className, std::string_view field) {
    return Host()->GetStatic(className, field);
}

JavaObject JavaBridge::CallStatic(std::string_view className, std::string_view method,
                                  std::vector<JavaArgument> arguments) {
    // The host receives a span over this call's vector, so it must copy any arguments it keeps
    // beyond the call.
    return Host()->CallStatic(className, method, arguments);
}

JavaObject JavaBridge::Call(const JavaObject& target, std::string_view method, std::vector<JavaArgument> arguments) {
    const std::shared_ptr<IHost> host = Host();
    RequireTarget(target, method);
    return host->Call(target, method, arguments);
}

JavaValue JavaBridge::CallValue(const JavaObject& target, std::string_view method,
                                std::vector<JavaArgument> arguments) {
    const std::shared_ptr<IHost> host = Host();
    RequireTarget(target, method);
    return host->CallValue(target, method, arguments);
}

std::optional<std::string> JavaBridge::CallString(const JavaObject& target, std::string_view method,
                                                  std::vector<JavaArgument> arguments) {
    // The method name goes along so that an answer of the wrong kind is reported under it.
    return AsString(CallValue(target, method, std::move(arguments)), method);
}

JavaObject JavaBridge::NewObject(std::string_view className, std::vector<JavaArgument> arguments) {
    return Host()->NewObject(className, arguments);
}

JavaValue JavaBridge::GetField(const JavaObject& target, std::string_view field) {
    const std::shared_ptr<IHost> host = Host();
    RequireTarget(target, field);
    return host->GetField(target, field);
}

int32_t JavaBridge::GetInt(const JavaObject& target, std::string_view field) {
    // The null object is not an int32_t, so a null field throws here instead of reading as 0.
    return AsInt(GetField(target, field), field);
}

int64_t JavaBridge::GetLong(const JavaObject& target, std::string_view field) {
    return AsLong(GetField(target, field), field);
}

bool JavaBridge::GetBool(const JavaObject& target, std::string_view field) {
    return AsBool(GetField(target, field), field);
}

std::optional<std::string> JavaBridge::GetString(const JavaObject& target, std::string_view field) {
    return AsString(GetField(target, field), field);
}

JavaObject JavaBridge::GetObject(const JavaObject& target, std::string_view field) {
    return AsObject(GetField(target, field), field);
}

void JavaBridge::AttachCurrentThread() { Host()->AttachCurrentThread(); }

void JavaBridge::DetachCurrentThread() { Host()->DetachCurrentThread(); }

// Calls already running finish on the old host through their own references. Otherwise the old
// host is destroyed here with the lock held, so its destructor must not use the bridge.
void JavaBridge::InstallHost(std::shared_ptr<IHost> host) {
    InstalledHost& installed = Installed();
    const std::scoped_lock lock(installed.mutex);
    installed.host = std::move(host);
}

// The answer may be outdated at once if another thread installs or removes a host.
bool JavaBridge::_pHasHost() {
    InstalledHost& installed = Installed();
    const std::scoped_lock lock(installed.mutex);
    return static_cast<bool>(installed.host);
}

// Matches the exact kind: a long holding 5 is refused, not narrowed.
int32_t JavaBridge::AsInt(const JavaValue& value, std::string_view what) {
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    WrongKind(what, "an int");
}

int64_t JavaBridge::AsLong(const JavaValue& value, std::string_view what) {
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    // An int widens without loss, so a host may answer either kind where a long is wanted.
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    WrongKind(what, "a long");
}

// Numbers do not count as booleans: an int 1 throws.
bool JavaBridge::AsBool(const JavaValue& value, std::string_view what) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    WrongKind(what, "a boolean");
}

std::optional<std::string> JavaBridge::AsString(const JavaValue& value, std::string_view what) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Java's null arrives as a null object whatever its declared type, so it means no text here; a
    // non-null object falls through to the error.
    if (const auto* object = std::get_if<JavaObject>(&value); object != nullptr && object->IsNull()) {
        return std::nullopt;
    }
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    WrongKind(what, "a String");
}

// Nothing, as from a void method, becomes the null object. Text is refused, although a String is
// an object in Java, because it crosses as its own kind.
JavaObject JavaBridge::AsObject(const JavaValue& value, std::string_view what) {
    if (const auto* object = std::get_if<JavaObject>(&value)) return *object;
    if (std::holds_alternative<std::monostate>(value)) return {};
    WrongKind(what, "an object");
}

}  // namespace engine
