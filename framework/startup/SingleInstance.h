#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string_view>

namespace BraskEngine {

// How a manager with one static instance turns a second one away: the log line (its type, then the
// class's tag and text, optionally followed by the duplicate's object name) and what is removed (the
// duplicate component alone, or its whole scene object).
struct SingleInstancePolicy {
    enum class eRemove { COMPONENT, OBJECT };

    std::optional<engine::LogType> logType;  // none: the duplicate goes silently
    std::string_view tag;
    std::string_view text;
    bool withObjectName = false;
    eRemove remove = eRemove::COMPONENT;

    // A framework manager: the error tag + "Singleton instance already exists"; the component goes.
    static constexpr SingleInstancePolicy Framework(std::string_view tag, eRemove remove = eRemove::COMPONENT) {
        return {engine::LogType::Error, tag, "Singleton instance already exists", false, remove};
    }
    // A game controller: the warning tag + text + the duplicate's object name; the object goes.
    static constexpr SingleInstancePolicy Controller(
        std::string_view tag, std::string_view text = "Controller already exists, deleting this duplicate: ") {
        return {engine::LogType::Warning, tag, text, true, eRemove::OBJECT};
    }
    // A BraskMonoSingleton: no message; the object goes.
    static constexpr SingleInstancePolicy Silent() { return {std::nullopt, {}, {}, false, eRemove::OBJECT}; }
};

// Logs and removes a duplicate as the policy says (the removal takes effect at the end of the frame).
void RemoveDuplicate(engine::Component& duplicate, const SingleInstancePolicy& policy);

// Makes `candidate` the one instance when `holder` holds none (or holds it already) and answers true;
// otherwise removes the candidate as a duplicate and answers false.
//   void ControllerDeck::OnCreate() {
//       if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX))) return;
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& holder, T& candidate, const SingleInstancePolicy& policy) {
    if (holder.Get() == &candidate) return true;
    if (!holder) {
        holder = &candidate;
        return true;
    }
    RemoveDuplicate(candidate, policy);
    return false;
}

// Clears `holder` when it holds `instance` (at its destruction); answers whether it did.
template <class T>
bool ReleaseSingleInstance(engine::Ref<T>& holder, const T& instance) {
    if (holder.Get() != &instance) return false;
    holder.Reset();
    return true;
}

}  // namespace BraskEngine
