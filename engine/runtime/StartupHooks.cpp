/*
 * Keeps start-up functions under a (stage, name) key and hands out one stage's functions as
 * copies, so a caller can run them after the lock is released.
 */
#include "engine/runtime/StartupHooks.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::multimap<std::pair<StartupStage, std::string>, StartupHooks::Hook> hooks;
};

// Built on first use, so registrations made by other files' static initialisers find it ready.
Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

void StartupHooks::Register(StartupStage stage, std::string name, Hook hook) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    table.hooks.emplace(std::make_pair(stage, std::move(name)), std::move(hook));
}

std::vector<StartupHooks::Hook> StartupHooks::Of(StartupStage stage) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    std::vector<Hook> hooks;
    for (const auto& [key, hook] : table.hooks) {
        if (key.first == stage) hooks.push_back(hook);
    }
    return hooks;
}

}  // namespace engine
