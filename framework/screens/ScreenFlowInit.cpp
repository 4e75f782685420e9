/*
 * Shows one named screen through the screen facade when its start-up step runs, unless a shared
 * flag holds such steps back. The flag is driven by a static set of requests: DisableAll and
 * ReenableAll place a request per source, and the set writes the result through SetDisableAll. The
 * requests and the flag outlive single objects, so a registered reset returns both to their
 * starting values.
 */
#include "framework/screens/ScreenFlowInit.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

// The comma expression registers the reset during static initialisation and yields the true that
// is stored.
const bool ScreenFlowInit::_resetRegistered = (RunStatics::Register(&ScreenFlowInit::ResetStatics), true);

ENGINE_REGISTER_TYPE(ScreenFlowInit)

void ScreenFlowInit::Describe(engine::TypeBuilder<ScreenFlowInit>& type) {
    ENGINE_FIELD(type, _screenName);
    ENGINE_FIELD(type, _doClearHistory);
}

BooleanStateRequests& ScreenFlowInit::DisableAddRequests() {
    // Built on first call, so a caller running during static initialisation still finds it
    // constructed.
    static BooleanStateRequests requests(&ScreenFlowInit::SetDisableAll, &ScreenFlowInit::IsDisableAll, false,
                                         BooleanStateRequests::ERequestField::SOURCE);
    return requests;
}

void ScreenFlowInit::ResetStatics() {
    DisableAddRequests().Clear();
    _isDisableAll = false;
}

void ScreenFlowInit::DisableAll(const RequestSource& requester) {
    DisableAddRequests().RequestState(true, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

void ScreenFlowInit::ReenableAll(const RequestSource& requester) {
    DisableAddRequests().RequestState(false, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

void ScreenFlowInit::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    if (!_isDisableAll) {
        ScreenFacade* facade = Facades<ScreenFacade>::Instance();
        if (facade == nullptr) {
            engine::Log::Error(std::string(LOG_TAG) + "Screen Facade not found!");
            // Without a facade the step stays in INITIALISING; a step that is held back does reach
            // FINISHED.
            return;
        }
        facade->ShowScreen(_screenName, _doClearHistory, true);
    }
    _currentState = InitialisationState::FINISHED;
}

}  // namespace BraskEngine
