#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A failure on the Java side of the bridge (no Java VM, a missing class or method, a null object, an
// exception in Java, an answer of another kind than asked for).
class JavaBridgeError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Java object held across the bridge: the host's id for it and its class name; the empty handle is
// Java's null (of any reference type, a String included).
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::string className, int64_t id) : _className(std::move(className)), _id(id) {}

    bool IsNull() const { return _id == 0; }
    explicit operator bool() const { return !IsNull(); }
    const std::string& ClassName() const { return _className; }
    int64_t Id() const { return _id; }

    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a._id == b._id; }

private:
    std::string _className;
    int64_t _id = 0;
};

// A value that crosses from Java: nothing (a void method), a boolean, an int, a long, a String or an
// object (the null object for Java's null).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, JavaObject>;

// A managed object that implements a Java interface (by its full name): the Java side calls Invoke, on a
// thread of its own, with the Java method's name and arguments.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : _javaInterface(std::move(javaInterface)) {}
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;
    virtual ~JavaProxy() = default;

    const std::string& JavaInterface() const { return _javaInterface; }
    // An unknown method throws JavaBridgeError.
    virtual JavaValue Invoke(std::string_view method, std::span<const JavaValue> arguments) = 0;

private:
    std::string _javaInterface;
};

// A String argument that may be Java's null.
using JavaArgument = std::variant<int32_t, int64_t, std::string, std::vector<int64_t>, std::vector<int32_t>, JavaObject,
                                  bool, std::vector<std::string>, std::shared_ptr<JavaProxy>>;
JavaArgument JavaString(const std::optional<std::string>& text);

// The engine's Java bridge on Android: static fields and static methods of Java classes by name, new
// objects, methods and public fields of Java objects, and managed proxies of Java interfaces; a void
// method answers nothing. On a platform without a Java VM every call fails with JavaBridgeError, until a
// host (the emulated device, a test) installs itself. Calls may come from any thread.
//   JavaObject activity = JavaBridge::GetStatic(playerClass, "currentActivity");
//   JavaObject vibrator = JavaBridge::Call(activity, "getSystemService", {std::string("vibrator")});
//   int32_t status = JavaBridge::GetInt(answer, "status");
class JavaBridge {
public:
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual JavaObject GetStatic(std::string_view className, std::string_view field) = 0;
        virtual JavaObject CallStatic(std::string_view className, std::string_view method,
                                      std::span<const JavaArgument> arguments) = 0;
        // `target` is never null here.
        virtual JavaObject Call(const JavaObject& target, std::string_view method,
                                std::span<const JavaArgument> arguments) = 0;
        // A host that knows only objects answers them.
        virtual JavaValue CallValue(const JavaObject& target, std::string_view method,
                                    std::span<const JavaArgument> arguments) {
            return Call(target, method, arguments);
        }
        virtual JavaObject NewObject(std::string_view className, std::span<const JavaArgument> arguments);
        // A field the object does not have reads as null. `target` is never null here.
        virtual JavaValue GetField(const JavaObject& target, std::string_view field);
        virtual void AttachCurrentThread() {}
        virtual void DetachCurrentThread() {}
    };

    JavaBridge() = delete;

    static JavaObject GetStatic(std::string_view className, std::string_view field);
    static JavaObject CallStatic(std::string_view className, std::string_view method,
                                 std::vector<JavaArgument> arguments = {});
    // A call on the null object fails.
    static JavaObject Call(const JavaObject& target, std::string_view method, std::vector<JavaArgument> arguments = {});
    static JavaValue CallValue(const JavaObject& target, std::string_view method,
                               std::vector<JavaArgument> arguments = {});
    // Typed answers: an answer of another kind fails; a null String is none.
    static std::optional<std::string> CallString(const JavaObject& target, std::string_view method,
                                                 std::vector<JavaArgument> arguments = {});
    static JavaObject NewObject(std::string_view className, std::vector<JavaArgument> arguments = {});

    // Typed reads of public fields: a null or another kind fails for int, long and boolean; a null String
    // or object is none (the null object).
    static JavaValue GetField(const JavaObject& target, std::string_view field);
    static int32_t GetInt(const JavaObject& target, std::string_view field);
    static int64_t GetLong(const JavaObject& target, std::string_view field);
    static bool GetBool(const JavaObject& target, std::string_view field);
    static std::optional<std::string> GetString(const JavaObject& target, std::string_view field);
    static JavaObject GetObject(const JavaObject& target, std::string_view field);

    // The calling thread joins and leaves the Java VM (around calls from threads of the game's own).
    static void AttachCurrentThread();
    static void DetachCurrentThread();

    // Null: no Java VM again.
    static void InstallHost(std::shared_ptr<IHost> host);
    static bool _pHasHost();

    // Typed views of a value from Java, with the same rules as the typed reads.
    static int32_t AsInt(const JavaValue& value, std::string_view what);
    static int64_t AsLong(const JavaValue& value, std::string_view what);
    static bool AsBool(const JavaValue& value, std::string_view what);
    static std::optional<std::string> AsString(const JavaValue& value, std::string_view what);
    static JavaObject AsObject(const JavaValue& value, std::string_view what);
};

}  // namespace engine
