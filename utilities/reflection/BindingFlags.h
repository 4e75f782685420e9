#pragma once

namespace BraskEngine {

// Which members a lookup by name finds. Registered fields and properties are instance members, each
// public or not; static members are never found.
enum class BindingFlags {
    Default = 0,
    DeclaredOnly = 2,  // only the members the class itself declares, not its bases'
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// Every instance member, public or not: what the reflection helpers look up.
inline constexpr BindingFlags ALL_INSTANCE_MEMBERS =
    BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

}  // namespace BraskEngine
