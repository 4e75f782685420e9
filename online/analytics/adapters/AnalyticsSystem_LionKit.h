#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/Ref.h"

#include <string_view>

namespace BraskEngine::Analytics {

// The LionKit service's adapter, without the service's library: it answers every call as a stub and
// publishes its one instance.
class AnalyticsSystem_LionKit final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_LionKit, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_LionKit] ";

    static AnalyticsSystem_LionKit* _pInstance() { return _instance.Get(); }

    std::string_view _pSystemID() const override { return "LionKit"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::REQUEST; }

    void LevelComplete(const AnalyticsDictionary& /*eventParams*/) {}
    // Copies the analytics facade's global data into `dict`; a key `dict` already holds is warned about
    // and takes the global value.
    static void AddGlobalDataToDict(AnalyticsDictionary& dict);

    static void Describe(engine::TypeBuilder<AnalyticsSystem_LionKit>& /*type*/) {}

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    inline static engine::Ref<AnalyticsSystem_LionKit> _instance;
};

}  // namespace BraskEngine::Analytics
