#include "engine/runtime/JavaBridge.h"

#include <utility>

namespace engine {

namespace {

std::shared_ptr<JavaBridge::IHost>& InstalledHost() {
    static std::shared_ptr<JavaBridge::IHost> host;
    return host;
}

JavaBridge::IHost& Host() {
    const std::shared_ptr<JavaBridge::IHost>& host = InstalledHost();
    if (!host) throw JavaBridgeError("No Java VM on this platform");
    return *host;
}

}  // namespace

JavaObject JavaBridge::GetStatic(std::string_view className, std::string_view field) {
    return Host().GetStatic(className, field);
}

JavaObject JavaBridge::CallStatic(std::string_view className, std::string_view method,
                                  std::vector<JavaArgument> arguments) {
    return Host().CallStatic(className, method, arguments);
}

JavaObject JavaBridge::Call(const JavaObject& target, std::string_view method, std::vector<JavaArgument> arguments) {
    IHost& host = Host();
    if (target.IsNull()) throw JavaBridgeError("Java call '" + std::string(method) + "' on a null object");
    return host.Call(target, method, arguments);
}

void JavaBridge::InstallHost(std::shared_ptr<IHost> host) { InstalledHost() = std::move(host); }

bool JavaBridge::_pHasHost() { return static_cast<bool>(InstalledHost()); }

}  // namespace engine
