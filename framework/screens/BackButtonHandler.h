#pragma once

#include "framework/core/BooleanStateRequests.h"
#include "framework/core/RequestSource.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace BraskEngine {

// Turns the device back key (the engine's Escape key) into the static event _pOnDeviceBackButtonPressed,
// whose listeners pass one "handled" flag along (the screen facade hands the press to the current
// screen). Any part may block the key for a while with a request under its own identity: the key is
// blocked from the first source's block until the last source has withdrawn, and a press while
// blocked is lost. One handler lives in the scene; a second one logs an error and removes itself.
//   BackButtonHandler::_pOnDeviceBackButtonPressed().Subscribe({this, &ScreenFacade::OnDeviceBackButtonPressed});
//   BackButtonHandler::BlockBackButton(true, this);
class BackButtonHandler final : public engine::Component {
    ENGINE_TYPE(BackButtonHandler, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "BackButtonHandler";
    static constexpr const char* LOG_TAG = "[BackButtonHandler] ";

    using DOnDeviceBackButtonPressed = engine::Delegate<void(bool& isHandled)>;

    BackButtonHandler() = default;

    // Places (true) or withdraws (false) the source's request that the key be blocked.
    static void BlockBackButton(bool wantBlocked, const RequestSource& source);
    static engine::Event<bool&>& _pOnDeviceBackButtonPressed() { return _onDeviceBackButtonPressed; }

    bool _pIsBackButtonDisabled() const { return _isBackButtonDisabled; }

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;

private:
    void SetBackButtonDisabled(bool disabled) { _isBackButtonDisabled = disabled; }
    bool IsBackButtonDisabled() const { return _isBackButtonDisabled; }
    static void ResetStatics();

    static engine::Ref<BackButtonHandler> _pInstance;
    static engine::Event<bool&> _onDeviceBackButtonPressed;
    static const bool _resetRegistered;

    std::unique_ptr<BooleanStateRequests> _backButtonDisableRequests;
    bool _isBackButtonDisabled = false;
};

}  // namespace BraskEngine
