/*
 * Gives access to sections of the loaded configuration and copies JSON values into the variables
 * of the code that uses them. A set helper finds its node through SetHelper_ValidateValueData,
 * reads it with the typed read for its type, checks the range if it is a number, and assigns. It
 * returns true only when the variable changed; a missing, unreadable, out-of-range or equal value
 * leaves the variable alone. The array helpers hand each usable element to a callback and report
 * whether any call changed something. One instance at a time holds _instance, while the data-ready
 * event is shared by the whole class.
 */
#include "online/config/RemoteConfigFacade.h"

#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/InvariantText.h"
#include "framework/screens/ScreenBase.h"
#include "framework/startup/JobCounter.h"
#include "framework/startup/SingleInstance.h"

#include <optional>
#include <type_traits>

namespace BraskEngine::BaaS {

namespace {

// One conversion per value type: how a set helper reads its JSON value (the typed reads, whole numbers
// from integers or reals, reals from any number, never from texts or booleans) and how it writes a
// number into its messages.
template <class T>
struct ConfigValue;

// Has no Text, because a boolean has no range and so never reaches the range messages.
template <>
struct ConfigValue<bool> {
    static bool Read(const JsonNodePtr& node, bool& value) { return Extensions::TryGetBoolValue(node, value); }
};

// Text is needed as well as Read: SetHelper_CheckSetValue uses it to write the bound and the
// refused number. A new number type needs both.
template <>
struct ConfigValue<int32_t> {
    static bool Read(const JsonNodePtr& node, int32_t& value) { return Extensions::TryGetIntValue(node, value); }
    static std::string Text(int32_t value) { return engine::text::FormatInt(value); }
};

template <>
struct ConfigValue<int64_t> {
    static bool Read(const JsonNodePtr& node, int64_t& value) { return Extensions::TryGetLongValue(node, value); }
    static std::string Text(int64_t value) { return engine::text::FormatInt(value); }
};

template <>
struct ConfigValue<uint64_t> {
    static bool Read(const JsonNodePtr& node, uint64_t& value) { return Extensions::TryGetULongValue(node, value); }
    static std::string Text(uint64_t value) { return engine::text::FormatUInt(value); }
};

template <>
struct ConfigValue<float> {
    static bool Read(const JsonNodePtr& node, float& value) { return Extensions::TryGetFloatValue(node, value); }
    static std::string Text(float value) { return engine::text::FormatFloat(value); }
};

template <>
struct ConfigValue<double> {
    static bool Read(const JsonNodePtr& node, double& value) { return Extensions::TryGetDoubleValue(node, value); }
    static std::string Text(double value) { return engine::text::FormatDouble(value); }
};

// The text of a number node below zero, if the node is one.
std::optional<std::string> NegativeNumberText(const JsonNode& node) {
    // The accessor must match the node's kind, hence one case for each. An Int of -5 gives "-5";
    // zero, positive numbers and other kinds give none.
    switch (node.Kind()) {
        case JsonNodeType::Int:
            if (node.IntValue() < 0) return engine::text::FormatInt(node.IntValue());
            break;
        case JsonNodeType::Long:
            if (node.LongValue() < 0) return engine::text::FormatInt(node.LongValue());
            break;
        case JsonNodeType::Double:
            if (node.DoubleValue() < 0) return engine::text::FormatDouble(node.DoubleValue());
            break;
        default: break;
    }
    return std::nullopt;
}

// `bound` is the word "min" or "max". A count of -3 with a lower limit of 0 ends as "min=0,
// new=-3", after the variable's id.
void LogInvalidValue(std::string_view varId, std::string_view bound, const std::string& boundText,
                     const std::string& newText) {
    engine::Log::Error(std::string(RemoteConfigFacade::LOG_TAG) + "Invalid value: var='" + std::string(varId) + "', " +
                       std::string(bound) + "=" + boundText + ", new=" + newText);
}

}  // namespace

ENGINE_REGISTER_TYPE(RemoteConfigFacade)

void RemoteConfigFacade::Describe(engine::TypeBuilder<RemoteConfigFacade>& t) {
    // The loaded _configData and the popup pointer are not described here; the popup comes in
    // through its setter.
    ENGINE_FIELD(t, _clientApiVersion);
    ENGINE_FIELD(t, _useStaticConfig);
    ENGINE_FIELD(t, _staticConfigJson);
    ENGINE_FIELD(t, _remoteFilesServerRoot);
    ENGINE_FIELD(t, _streamDataFileName);
    ENGINE_FIELD(t, _streamFilesSubDir);
    ENGINE_FIELD(t, _defaultStreamId);
    ENGINE_FIELD(t, _versionDataFileName);
    ENGINE_FIELD(t, _versionFilesSubDir);
    ENGINE_FIELD(t, _checkAppVersionInEditor);
    ENGINE_FIELD(t, _useSegmentation);
    ENGINE_FIELD(t, _segmentDataFileName);
    ENGINE_FIELD(t, _segmentFilesSubDir);
    ENGINE_FIELD(t, _useRemoteConfig);
    ENGINE_FIELD(t, _remoteConfigFileName);
    ENGINE_FIELD(t, _useRemoteText);
    ENGINE_FIELD(t, _remoteTextFileName);
}

void RemoteConfigFacade::_pForceUpdatePopup(ScreenBase* popup) { _forceUpdatePopup = popup; }

engine::Event<>& RemoteConfigFacade::OnConfigDataReady() {
    // A function-local static, so code can subscribe before an instance exists, and the
    // subscriptions outlast any single instance.
    static engine::Event<> onConfigDataReady;
    return onConfigDataReady;
}

void RemoteConfigFacade::OnCreate() {
    // An instance whose claim is refused returns before CreateDebugMenu, so it adds no second
    // menu.
    if (!ClaimSingleInstance(_instance, *this,
                             SingleInstancePolicy::Framework(LOG_TAG, SingleInstancePolicy::eRemove::OBJECT))) {
        return;
    }
    CreateDebugMenu();
}

void RemoteConfigFacade::OnRemove() { ReleaseSingleInstance(_instance, *this); }

JsonNodePtr RemoteConfigFacade::GetConfigDataSection(std::string_view sectionID) const {
    // Null also covers the time before any configuration is loaded, so callers can pass the result
    // straight to a set helper, which returns false for it.
    if (!_configData || !_configData->IsObject()) return nullptr;
    return Extensions::TryGet(_configData, sectionID);
}

// Both checks the node and replaces it: valueData goes in as the container and comes out as the
// value. With {"limit": 5} and the key "limit" it ends as the node 5. An empty key means that the
// node is already the value.
bool RemoteConfigFacade::SetHelper_ValidateValueData(JsonNodePtr& valueData, std::string_view valueKey) {
    if (!valueData) return false;
    if (valueKey.empty()) return true;
    // Only a key asked of something other than an object is logged. A null node or an absent key
    // fails silently, so a configuration may leave out values.
    if (!valueData->IsObject()) {
        engine::Log::Error(std::string(LOG_TAG) + "Expected JsonData type 'Object'; got '" +
                           std::string(engine::EnumName(valueData->Kind())) + "'");
        return false;
    }
    valueData = Extensions::TryGet(valueData, valueKey);
    return valueData != nullptr;
}

// Both limits are inclusive and nothing is clamped: with 0 to 10, a 10 is accepted, while 11 is
// logged and var keeps its old value.
template <class T>
bool RemoteConfigFacade::SetHelper_CheckSetValue(std::string_view varId, T& var, T newValue, T minValue, T maxValue) {
    if (newValue < minValue) {
        LogInvalidValue(varId, "min", ConfigValue<T>::Text(minValue), ConfigValue<T>::Text(newValue));
        return false;
    }
    if (newValue > maxValue) {
        LogInvalidValue(varId, "max", ConfigValue<T>::Text(maxValue), ConfigValue<T>::Text(newValue));
        return false;
    }
    // A valid but unchanged value returns false too, so false doesn't by itself mean an error.
    if (newValue == var) return false;
    var = newValue;
    return true;
}

bool RemoteConfigFacade::SetHelper_CheckSetStringValue(std::string& var, const std::string& newValue) {
    if (var == newValue) return false;
    var = newValue;
    return true;
}

// The shared path of the five number helpers: locate the node, read it as T, check the range,
// assign. Both limits and var must have the same T, which is what selects the ConfigValue read.
template <class T>
bool RemoteConfigFacade::SetNumberHelper(std::string_view varId, T& var, JsonNodePtr valueData,
                                         std::string_view valueKey, T minValue, T maxValue) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    T value{};
    if (!ConfigValue<T>::Read(valueData, value)) {
        // An unsigned field refuses a negative number aloud: wrapped round it would be a huge count.
        if constexpr (std::is_unsigned_v<T>) {
            // The node can be dereferenced because SetHelper_ValidateValueData has already ruled
            // out null. A -3 meant for a uint64_t is logged here as "new=-3"; an unreadable text
            // gets no message.
            if (const std::optional<std::string> negative = NegativeNumberText(*valueData)) {
                LogInvalidValue(varId, "min", ConfigValue<T>::Text(minValue), *negative);
            }
        }
        return false;
    }
    return SetHelper_CheckSetValue(varId, var, value, minValue, maxValue);
}

// The id is unused because no message here names the variable.
bool RemoteConfigFacade::SetBoolHelper(std::string_view /*varId*/, bool& var, JsonNodePtr valueData,
                                       std::string_view valueKey) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    bool value = false;
    // An unreadable value and one equal to var end the same way: false, with var untouched.
    if (!ConfigValue<bool>::Read(valueData, value) || value == var) return false;
    var = value;
    return true;
}

// This and the next four wrappers fix T through the types of var and the limits. The node pointer
// is moved on because it was received by value.
bool RemoteConfigFacade::SetIntHelper(std::string_view varId, int32_t& var, JsonNodePtr valueData,
                                      std::string_view valueKey, int32_t minValue, int32_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue);
}

bool RemoteConfigFacade::SetLongHelper(std::string_view varId, int64_t& var, JsonNodePtr valueData,
                                       std::string_view valueKey, int64_t minValue, int64_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue);
}

bool RemoteConfigFacade::SetULongHelper(std::string_view varId, uint64_t& var, JsonNodePtr valueData,
                                        std::string_view valueKey, uint64_t minValue, uint64_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue);
}

bool RemoteConfigFacade::SetFloatHelper(std::string_view varId, float& var, JsonNodePtr valueData,
                                        std::string_view valueKey, float minValue, float maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue);
}

bool RemoteConfigFacade::SetDoubleHelper(std::string_view varId, double& var, JsonNodePtr valueData,
                                         std::string_view valueKey, double minValue, double maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue);
}

// allowNonString goes on to the text read, which decides whether a node that isn't a text can be
// used. There is no length or content check, so an empty text can be assigned.
bool RemoteConfigFacade::SetStringHelper(std::string_view /*varId*/, std::string& var, JsonNodePtr valueData,
                                         std::string_view valueKey, bool allowNonString) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    std::string value;
    if (!Extensions::TryGetStringValue(valueData, value, allowNonString)) return false;
    return SetHelper_CheckSetStringValue(var, value);
}

// Passes each element with its position, null or not, so the callback has to check the node
// itself. A missing node, a node that is no array, an empty array or an unset callback gives
// false.
bool RemoteConfigFacade::ProcessArrayHelper(const JsonNodePtr& arrayData,
                                            const DOnProcessArrayElement<int>& onProcessElement) {
    if (!arrayData || !arrayData->IsArray() || !onProcessElement || arrayData->Count() == 0) return false;
    bool changed = false;
    const auto& elements = arrayData->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        // The call stands left of ||. The other way round, the first true would short-circuit the
        // rest and later elements would never be processed.
        changed = onProcessElement(static_cast<int>(i), elements[i]) || changed;
    }
    return changed;
}

// Passes each element with the text found under elementIdKey instead of its position. A bad
// element is skipped and the others are still processed. Ids are not compared, so two elements
// with the same id both reach the callback.
bool RemoteConfigFacade::ProcessArrayHelper(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                            std::string_view elementDataKey,
                                            const DOnProcessArrayElement<std::string>& onProcessElement) {
    if (!arrayData || !arrayData->IsArray() || !onProcessElement || elementIdKey.empty() || arrayData->Count() == 0) {
        return false;
    }
    bool changed = false;
    for (const JsonNodePtr& element : arrayData->Elements()) {
        // Elements that are no objects are passed over without a message, unlike those lacking an
        // id or the data key.
        if (!element || !element->IsObject()) continue;
        const std::string elementId = Extensions::TryGetString(element, elementIdKey);
        if (elementId.empty()) {
            engine::Log::Error(std::string(LOG_TAG) + "[IterateArrayHelper] Null or empty elementId");
            continue;
        }
        // Without a data key the callback gets the whole element. For {"id": "a", "data": 5}, the
        // keys "id" and "data" pass "a" and the node 5, while an empty data key passes "a" and the
        // full object.
        JsonNodePtr elementData = element;
        if (!elementDataKey.empty()) {
            elementData = Extensions::TryGet(element, elementDataKey);
            if (!elementData) {
                engine::Log::Error(std::string(LOG_TAG) + "[IterateArrayHelper] Failed to find elementDataKey: " +
                                   std::string(elementDataKey));
                continue;
            }
        }
        // Called before the || for the same reason as in the indexed version: a change already
        // seen must not stop later elements.
        changed = onProcessElement(elementId, elementData) || changed;
    }
    return changed;
}

}  // namespace BraskEngine::BaaS
