#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Kavenor {

// Records the link the application was opened through: the launch link when it is made (NO_LINK when
// there is none), then each link the application is opened through while it runs. One handler lives
// across scene loads; a second one removes its own object. Logs name a link by its size only.
class KavenorDeepLinkHandler final : public engine::Component {
    ENGINE_TYPE(KavenorDeepLinkHandler, engine::Component)
public:
    static constexpr const char* NO_LINK = "[none]";

    std::string deeplinkURL;

    static KavenorDeepLinkHandler* Instance() { return _instance.Get(); }
    static void Instance(KavenorDeepLinkHandler* handler) { _instance.Reset(handler); }

    void onDeepLinkActivated(const std::string& url);

    static void Describe(engine::TypeBuilder<KavenorDeepLinkHandler>& type);

protected:
    void OnCreate() override;

private:
    static void ResetStatics();

    static engine::Ref<KavenorDeepLinkHandler> _instance;
    static const bool _resetRegistered;
};

}  // namespace Kavenor
