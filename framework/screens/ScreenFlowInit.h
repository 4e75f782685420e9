#pragma once

#include "framework/core/BooleanStateRequests.h"
#include "framework/core/RequestSource.h"
#include "framework/startup/InitialisationObject.h"

#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// A start-up step that shows one screen, by its object name, in the main flow (without waiting for the
// show). While any source holds DisableAll, every ScreenFlowInit finishes without showing anything (the
// scene loader holds them back while a level loads).
//   {"type": "ScreenFlowInit", "_screenName": "ScreenMainMenu", "_doClearHistory": true}
class ScreenFlowInit final : public InitialisationObject {
    ENGINE_TYPE(ScreenFlowInit, InitialisationObject)
public:
    static constexpr const char* LOG_TAG = "[ScreenFlowInit] ";

    ScreenFlowInit() = default;
    static void Describe(engine::TypeBuilder<ScreenFlowInit>& type);

    // Editor values.
    std::string _screenName;
    bool _doClearHistory = false;

    static void DisableAll(const RequestSource& requester);
    static void ReenableAll(const RequestSource& requester);
    static bool _pIsDisableAll() { return _isDisableAll; }

protected:
    void startInitialising() override;

private:
    static BooleanStateRequests& DisableAddRequests();
    static void SetDisableAll(bool disabled) { _isDisableAll = disabled; }
    static bool IsDisableAll() { return _isDisableAll; }
    static void ResetStatics();

    inline static bool _isDisableAll = false;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
