#pragma once

#include "utilities/json/JsonNode.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/InitialisationProxy.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace BraskEngine::BaaS {

// The remote configuration: a JSON object whose top-level members are named sections. Other
// subsystems read it only through the readiness flag and event, the section lookup, and the typed set
// helpers, which copy one JSON value into a field with a kind check and a range check and report
// whether the field changed. As a start-up target it runs Init and finishes when Init completes.
class RemoteConfigFacade : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(RemoteConfigFacade, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "RemoteConfigFacade";
    static constexpr std::string_view LOG_TAG = "[RemoteConfigFacade] ";

    // Parses an enumeration name; answers whether it parsed.
    template <class T>
    using DGetEnumFromString = engine::Delegate<bool(const std::string& valueStr, T& value)>;
    // Called per array element with its index or id; answers whether the element changed anything.
    template <class T>
    using DOnProcessArrayElement = engine::Delegate<bool(T elementId, const JsonNodePtr& elementData)>;

    static RemoteConfigFacade* _pInstance() { return _instance.Get(); }
    static bool _pIsConfigDataReady() { return _instance && _instance->_isConfigDataReady; }
    // Raised at most once per run, when the first facade's configuration becomes ready; a later subscriber,
    // and a facade made, re-initialised or destroyed after that, raise nothing.
    static engine::Event<>& OnConfigDataReady();

    const JsonNodePtr& _pConfigData() const { return _configData; }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

    // The top-level member of the configuration, or null without a configuration object or member.
    JsonNodePtr GetConfigDataSection(std::string_view sectionID) const;

    // Takes the built-in configuration and announces it ready, then calls onInitComplete. The
    // configuration is announced at most once per run: once it is ready, Init only completes.
    void Init(const engine::Delegate<void()>& onInitComplete);
    void CheckReadStaticConfig();

    // Each copies the value (valueData itself, or its member valueKey when a key is given) into var
    // when it has the accepted kind, lies in [minValue, maxValue] and differs; true only when var changed.
    // A value out of range is logged; so is a negative number for the unsigned helper.
    static bool SetBoolHelper(std::string_view varId, bool& var, JsonNodePtr valueData, std::string_view valueKey);
    static bool SetIntHelper(std::string_view varId, int32_t& var, JsonNodePtr valueData, std::string_view valueKey,
                             int32_t minValue, int32_t maxValue);
    static bool SetLongHelper(std::string_view varId, int64_t& var, JsonNodePtr valueData, std::string_view valueKey,
                              int64_t minValue, int64_t maxValue);
    static bool SetULongHelper(std::string_view varId, uint64_t& var, JsonNodePtr valueData, std::string_view valueKey,
                               uint64_t minValue, uint64_t maxValue);
    static bool SetFloatHelper(std::string_view varId, float& var, JsonNodePtr valueData, std::string_view valueKey,
                               float minValue, float maxValue);
    static bool SetDoubleHelper(std::string_view varId, double& var, JsonNodePtr valueData, std::string_view valueKey,
                                double minValue, double maxValue);
    static bool SetStringHelper(std::string_view varId, std::string& var, JsonNodePtr valueData,
                                std::string_view valueKey, bool allowNonString);
    // The value must be a non-empty JSON string that getEnumFromString accepts.
    template <class T>
    static bool SetEnumHelper(std::string_view varId, T& var, JsonNodePtr valueData, std::string_view valueKey,
                              const DGetEnumFromString<T>& getEnumFromString);

    // Calls onProcessElement for every element of a non-empty array with its index, in order, and
    // answers the OR of the answers; false without calls for anything else.
    static bool ProcessArrayHelper(const JsonNodePtr& arrayData, const DOnProcessArrayElement<int>& onProcessElement);
    // The same over the object elements of an array, by their string member elementIdKey, handing over
    // their member elementDataKey (or the element itself when no data key is given).
    static bool ProcessArrayHelper(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementDataKey,
                                   const DOnProcessArrayElement<std::string>& onProcessElement);

    static void Describe(engine::TypeBuilder<RemoteConfigFacade>& t);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void ProcessConfigData();

    // valueData becomes its member valueKey when a key is given; false when there is no value.
    static bool SetHelper_ValidateValueData(JsonNodePtr& valueData, std::string_view valueKey);
    template <class T>
    static bool SetHelper_CheckSetValue(std::string_view varId, T& var, T newValue, T minValue, T maxValue);
    template <class T>
    static bool SetHelper_CheckSetEnumValue(T& var, T newValue);
    static bool SetHelper_CheckSetStringValue(std::string& var, const std::string& newValue);
    template <class T>
    static bool SetNumberHelper(std::string_view varId, T& var, JsonNodePtr valueData, std::string_view valueKey,
                                T minValue, T maxValue);

    inline static engine::Ref<RemoteConfigFacade> _instance;
    inline static bool _announcedThisRun = false;
    static const bool _resetRegistered;

    bool _useStaticConfig = true;
    std::string _staticConfigJson;  // text resource path of the built-in configuration
    JsonNodePtr _configData;
    bool _isConfigDataReady = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};

template <class T>
bool RemoteConfigFacade::SetHelper_CheckSetEnumValue(T& var, T newValue) {
    if (var == newValue) return false;
    var = newValue;
    return true;
}

template <class T>
bool RemoteConfigFacade::SetEnumHelper(std::string_view /*varId*/, T& var, JsonNodePtr valueData,
                                       std::string_view valueKey, const DGetEnumFromString<T>& getEnumFromString) {
    if (!SetHelper_ValidateValueData(valueData, valueKey) || !valueData->IsString()) return false;
    const std::string& text = valueData->StringValue();
    T parsed{};
    if (text.empty() || !getEnumFromString || !getEnumFromString(text, parsed)) return false;
    return SetHelper_CheckSetEnumValue(var, parsed);
}

}  // namespace BraskEngine::BaaS
