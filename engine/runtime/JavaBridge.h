#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A failure on the Java side of the bridge (no Java VM, a null object, an exception in Java).
class JavaBridgeError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Java object held across the bridge: the host's id for it and its class name; the empty handle is
// Java's null.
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

using JavaArgument =
    std::variant<int32_t, int64_t, std::string, std::vector<int64_t>, std::vector<int32_t>, JavaObject>;

// The engine's Java bridge on Android: static fields and static methods of Java classes by name, and
// methods of Java objects; a void method answers the null object. On a platform without a Java VM every
// call fails with JavaBridgeError, until a host (the emulated device, a test) installs itself.
//   JavaObject activity = JavaBridge::GetStatic(playerClass, "currentActivity");
//   JavaObject vibrator = JavaBridge::Call(activity, "getSystemService", {std::string("vibrator")});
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
    };

    JavaBridge() = delete;

    static JavaObject GetStatic(std::string_view className, std::string_view field);
    static JavaObject CallStatic(std::string_view className, std::string_view method,
                                 std::vector<JavaArgument> arguments = {});
    // A call on the null object fails.
    static JavaObject Call(const JavaObject& target, std::string_view method, std::vector<JavaArgument> arguments = {});

    // Null: no Java VM again.
    static void InstallHost(std::shared_ptr<IHost> host);
    static bool _pHasHost();
};

}  // namespace engine
