#include "online/config/RemoteConfigFacade.h"

#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/InvariantText.h"
#include "framework/startup/SingleInstance.h"

#include <type_traits>

namespace BraskEngine::BaaS {

namespace {

template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_same_v<T, float>) {
        return engine::text::FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return engine::text::FormatDouble(value);
    } else if constexpr (std::is_signed_v<T>) {
        return engine::text::FormatInt(value);
    } else {
        return engine::text::FormatUInt(value);
    }
}

// The typed reads of the helpers: whole numbers from integers or reals, reals from numbers, no texts.
template <class T, bool (*Read)(const JsonNodePtr&, T&, bool, bool, bool)>
bool ReadWhole(const JsonNodePtr& node, T& value) {
    return Read(node, value, true, false, false);
}

template <class T, bool (*Read)(const JsonNodePtr&, T&, bool)>
bool ReadReal(const JsonNodePtr& node, T& value) {
    return Read(node, value, false);
}

}  // namespace

ENGINE_REGISTER_TYPE(RemoteConfigFacade)

void RemoteConfigFacade::Describe(engine::TypeBuilder<RemoteConfigFacade>& t) {
    ENGINE_FIELD(t, _useStaticConfig);
    ENGINE_FIELD(t, _staticConfigJson);
}

engine::Event<>& RemoteConfigFacade::OnConfigDataReady() {
    static engine::Event<> onConfigDataReady;
    return onConfigDataReady;
}

void RemoteConfigFacade::OnCreate() {
    ClaimSingleInstance(_instance, *this,
                        SingleInstancePolicy::Framework(LOG_TAG, SingleInstancePolicy::eRemove::OBJECT));
}

void RemoteConfigFacade::OnRemove() { ReleaseSingleInstance(_instance, *this); }

JsonNodePtr RemoteConfigFacade::GetConfigDataSection(std::string_view sectionID) const {
    if (!_configData || !_configData->IsObject()) return nullptr;
    return Extensions::TryGet(_configData, sectionID);
}

void RemoteConfigFacade::Init(const engine::Delegate<void()>& onInitComplete) {
    CheckReadStaticConfig();
    ProcessConfigData();
    if (onInitComplete) onInitComplete();
}

void RemoteConfigFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    Init({this, [this] { _initState = InitialisationState::FINISHED; }});
}

void RemoteConfigFacade::CheckReadStaticConfig() {
    if (!_useStaticConfig || _staticConfigJson.empty()) return;
    const std::optional<std::string> text = engine::Resources::Current().LoadText(_staticConfigJson);
    if (text && !text->empty()) _configData = Extensions::LoadJson(*text);
}

void RemoteConfigFacade::ProcessConfigData() {
    _isConfigDataReady = true;
    OnConfigDataReady().Raise();
}

bool RemoteConfigFacade::SetHelper_ValidateValueData(JsonNodePtr& valueData, std::string_view valueKey) {
    if (!valueData) return false;
    if (valueKey.empty()) return true;
    if (!valueData->IsObject()) {
        engine::Log::Error(std::string(LOG_TAG) + "Expected JsonData type 'Object'; got '" +
                           std::string(engine::EnumName(valueData->Kind())) + "'");
        return false;
    }
    valueData = Extensions::TryGet(valueData, valueKey);
    return valueData != nullptr;
}

template <class T>
bool RemoteConfigFacade::SetHelper_CheckSetValue(std::string_view varId, T& var, T newValue, T minValue, T maxValue) {
    if (newValue < minValue) {
        engine::Log::Error(std::string(LOG_TAG) + "Invalid value: var='" + std::string(varId) +
                           "', min=" + NumberText(minValue) + ", new=" + NumberText(newValue));
        return false;
    }
    if (newValue > maxValue) {
        engine::Log::Error(std::string(LOG_TAG) + "Invalid value: var='" + std::string(varId) +
                           "', max=" + NumberText(maxValue) + ", new=" + NumberText(newValue));
        return false;
    }
    if (newValue == var) return false;
    var = newValue;
    return true;
}

bool RemoteConfigFacade::SetHelper_CheckSetStringValue(std::string& var, const std::string& newValue) {
    if (var == newValue) return false;
    var = newValue;
    return true;
}

template <class T, class Read>
bool RemoteConfigFacade::SetNumberHelper(std::string_view varId, T& var, JsonNodePtr valueData,
                                         std::string_view valueKey, T minValue, T maxValue, Read read) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    T value{};
    if (!read(valueData, value)) return false;
    return SetHelper_CheckSetValue(varId, var, value, minValue, maxValue);
}

bool RemoteConfigFacade::SetBoolHelper(std::string_view /*varId*/, bool& var, JsonNodePtr valueData,
                                       std::string_view valueKey) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    bool value = false;
    if (!Extensions::TryGetBoolValue(valueData, value, false, false) || value == var) return false;
    var = value;
    return true;
}

bool RemoteConfigFacade::SetIntHelper(std::string_view varId, int32_t& var, JsonNodePtr valueData,
                                      std::string_view valueKey, int32_t minValue, int32_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue,
                           ReadWhole<int32_t, &Extensions::TryGetIntValue>);
}

bool RemoteConfigFacade::SetLongHelper(std::string_view varId, int64_t& var, JsonNodePtr valueData,
                                       std::string_view valueKey, int64_t minValue, int64_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue,
                           ReadWhole<int64_t, &Extensions::TryGetLongValue>);
}

bool RemoteConfigFacade::SetULongHelper(std::string_view varId, uint64_t& var, JsonNodePtr valueData,
                                        std::string_view valueKey, uint64_t minValue, uint64_t maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue,
                           ReadWhole<uint64_t, &Extensions::TryGetULongValue>);
}

bool RemoteConfigFacade::SetFloatHelper(std::string_view varId, float& var, JsonNodePtr valueData,
                                        std::string_view valueKey, float minValue, float maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue,
                           ReadReal<float, &Extensions::TryGetFloatValue>);
}

bool RemoteConfigFacade::SetDoubleHelper(std::string_view varId, double& var, JsonNodePtr valueData,
                                         std::string_view valueKey, double minValue, double maxValue) {
    return SetNumberHelper(varId, var, std::move(valueData), valueKey, minValue, maxValue,
                           ReadReal<double, &Extensions::TryGetDoubleValue>);
}

bool RemoteConfigFacade::SetStringHelper(std::string_view /*varId*/, std::string& var, JsonNodePtr valueData,
                                         std::string_view valueKey, bool allowNonString) {
    if (!SetHelper_ValidateValueData(valueData, valueKey)) return false;
    std::string value;
    if (!Extensions::TryGetStringValue(valueData, value, allowNonString)) return false;
    return SetHelper_CheckSetStringValue(var, value);
}

bool RemoteConfigFacade::ProcessArrayHelper(const JsonNodePtr& arrayData,
                                            const DOnProcessArrayElement<int>& onProcessElement) {
    if (!arrayData || !arrayData->IsArray() || !onProcessElement || arrayData->Count() == 0) return false;
    bool changed = false;
    const auto& elements = arrayData->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        changed = onProcessElement(static_cast<int>(i), elements[i]) || changed;
    }
    return changed;
}

bool RemoteConfigFacade::ProcessArrayHelper(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                            std::string_view elementDataKey,
                                            const DOnProcessArrayElement<std::string>& onProcessElement) {
    if (!arrayData || !arrayData->IsArray() || !onProcessElement || elementIdKey.empty() || arrayData->Count() == 0) {
        return false;
    }
    bool changed = false;
    for (const JsonNodePtr& element : arrayData->Elements()) {
        if (!element || !element->IsObject()) continue;
        const std::string elementId = Extensions::TryGetString(element, elementIdKey);
        if (elementId.empty()) {
            engine::Log::Error(std::string(LOG_TAG) + "[IterateArrayHelper] Null or empty elementId");
            continue;
        }
        JsonNodePtr elementData = element;
        if (!elementDataKey.empty()) {
            elementData = Extensions::TryGet(element, elementDataKey);
            if (!elementData) {
                engine::Log::Error(std::string(LOG_TAG) + "[IterateArrayHelper] Failed to find elementDataKey: " +
                                   std::string(elementDataKey));
                continue;
            }
        }
        changed = onProcessElement(elementId, elementData) || changed;
    }
    return changed;
}

}  // namespace BraskEngine::BaaS
