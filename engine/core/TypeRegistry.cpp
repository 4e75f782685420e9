/*
 * Keeps one table from registered names to TypeInfo, guarded by a mutex, and turns C++ type names
 * into readable text. Registration fills the table and the lookups read it under the same lock.
 * Only pointers are stored, so a registered TypeInfo must stay alive.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};

// A local static is built on the first call, so registrations during program start find it ready
// in any order.
Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    // An existing entry is left as it is, so registering the same TypeInfo again passes.
    const auto [entry, added] = table.byName.emplace(type.Name(), &type);
    if (!added && entry->second != &type) {
        throw InvalidOperationError("[TypeRegistry] Types " + entry->second->CppName() + " and " + type.CppName() +
                                    " both register the name '" + type.Name() + "'");
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.byName.find(name);
    return found != table.byName.end() ? found->second : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : table.byName) types.push_back(type);
    return types;
}

std::string TypeRegistry::ShortName(std::string_view qualified) {
    const size_t templateStart = qualified.find('<');
    // Searching only before the first '<' turns "a::Foo<b::Bar>" into "Foo<b::Bar>".
    const size_t scope = qualified.substr(0, templateStart).rfind("::");
    return std::string(scope == std::string_view::npos ? qualified : qualified.substr(scope + 2));
}

std::string TypeRegistry::CppName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine
