#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {

// The links through which the application is opened. The link it was launched with is the setting
// "application.absoluteURL" (empty or missing: launched normally; a flag "--set
// application.absoluteURL=<link>" or GAME_SETTING_application__absoluteURL gives one). While it runs, the
// back end delivers each further link on the main thread through Activate: the link becomes the absolute
// URL and the notification carries it. The headless back end has no source of links of its own, so tests
// deliver them with Activate, as the device would. A new engine starts from its launch link again.
//   engine::DeepLinks::OnDeepLinkActivated().Subscribe({this, &Handler::OnLink});
//   engine::DeepLinks::Activate("kvgame://open?level=3");   // a test, as the device
class DeepLinks {
public:
    DeepLinks() = delete;

    // The link the application was last opened through; empty when none.
    static std::string AbsoluteURL();
    static Event<const std::string&>& OnDeepLinkActivated();
    // Main thread only.
    static void Activate(const std::string& url);
    // Forgets the links delivered to an earlier engine (run as each engine is made).
    static void ResetRun();
};

}  // namespace engine
