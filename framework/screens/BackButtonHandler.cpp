/*
 * Polls the Escape key each frame and raises a shared static event, unless blocking requests have
 * set the disabled flag. Requests arrive through a static call, go to the single instance's
 * request object and come back through SetBackButtonDisabled.
 */
#include "framework/screens/BackButtonHandler.h"

#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

#include <string>

namespace BraskEngine {

engine::Ref<BackButtonHandler> BackButtonHandler::_pInstance;
engine::Event<bool&> BackButtonHandler::_onDeviceBackButtonPressed;
// Initialising this constant registers ResetStatics; the comma expression then yields true.
const bool BackButtonHandler::_resetRegistered = (RunStatics::Register(&BackButtonHandler::ResetStatics), true);

ENGINE_REGISTER_TYPE(BackButtonHandler)

void BackButtonHandler::ResetStatics() {
    // Listeners are dropped along with the instance, so they must subscribe again after a reset.
    _pInstance.Reset();
    _onDeviceBackButtonPressed.Clear();
}

void BackButtonHandler::OnCreate() {
    // A refused duplicate gets no request object, and OnFrame ignores it.
    if (!ClaimSingleInstance(_pInstance, *this, {engine::LogType::Error, LOG_TAG, "Instance already exists"})) return;
    _backButtonDisableRequests = std::make_unique<BooleanStateRequests>(
        BooleanStateRequests::DSetState(this, &BackButtonHandler::SetBackButtonDisabled),
        BooleanStateRequests::DGetState(this, &BackButtonHandler::IsBackButtonDisabled), false,
        BooleanStateRequests::ERequestField::SOURCE);
}

void BackButtonHandler::OnRemove() { ReleaseSingleInstance(_pInstance, *this); }

void BackButtonHandler::OnFrame() {
    if (_pInstance.Get() != this || _isBackButtonDisabled) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Listeners share this flag by reference; its final value is not used here.
    bool isHandled = false;
    _onDeviceBackButtonPressed.Raise(isHandled);
}

void BackButtonHandler::BlockBackButton(bool wantBlocked, const RequestSource& source) {
    BackButtonHandler* handler = _pInstance.Get();
    // Without a handler the request is dropped, not stored for a later one.
    if (handler == nullptr || !handler->_backButtonDisableRequests) {
        engine::Log::Warning(std::string(LOG_TAG) + "BlockBackButton: No handler");
        return;
    }
    engine::Log::Info(std::string(LOG_TAG) + "BlockBackButton: " + (wantBlocked ? "True" : "False") + ", " +
                      source.ToString());
    handler->_backButtonDisableRequests->RequestState(wantBlocked, source, BooleanStateRequests::DEFAULT_PRIORITY,
                                                      true);
}

}  // namespace BraskEngine
