/*
 * Keeps the most recent deep link in one component that survives scene loads. OnCreate settles
 * which instance stays, then subscribes to the engine's link event and passes the launch link
 * through the same method that later links take, so both are stored and logged alike.
 */
#include "platform/messaging/KavenorDeepLinkHandler.h"

#include "platform/messaging/Messaging.h"
#include "platform/sdk/KvLog.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/DeepLinks.h"

namespace Kavenor {

engine::Ref<KavenorDeepLinkHandler> KavenorDeepLinkHandler::_instance;
// The comma expression registers the reset during static initialization; the bool exists only to
// run that call.
const bool KavenorDeepLinkHandler::_resetRegistered =
    (BraskEngine::RunStatics::Register(&KavenorDeepLinkHandler::ResetStatics), true);

ENGINE_REGISTER_TYPE(KavenorDeepLinkHandler)

void KavenorDeepLinkHandler::Describe(engine::TypeBuilder<KavenorDeepLinkHandler>& type) {
    ENGINE_FIELD(type, deeplinkURL);
}

void KavenorDeepLinkHandler::ResetStatics() { _instance.Reset(); }

void KavenorDeepLinkHandler::OnCreate() {
    KvLog::Log("KavenorDeepLinkHandler awake");
    // This check precedes the subscription so that a duplicate neither listens for links nor
    // replaces the registered handler.
    if (Instance() != nullptr) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Instance(this);
    engine::DeepLinks::OnDeepLinkActivated().Subscribe({this, &KavenorDeepLinkHandler::onDeepLinkActivated});
    const std::string launchLink = engine::DeepLinks::AbsoluteURL();
    onDeepLinkActivated(launchLink.empty() ? NO_LINK : launchLink);
    engine::DontDestroyOnLoad(&GetGameObject());
}

void KavenorDeepLinkHandler::onDeepLinkActivated(const std::string& url) {
    deeplinkURL = url;
    // A link may carry a player's tokens: only its size is logged.
    KvLog::Log("deeplinkURL = " + (url == NO_LINK ? url : LoggedSize(url)));
}

}  // namespace Kavenor
