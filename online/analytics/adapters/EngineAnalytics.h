#pragma once

namespace BraskEngine::Analytics {

// The engine's built-in analytics service, as far as the game reaches it: a switch, the engine setting
// that starts it with the application, and the request to resume its initialisation when it did not.
// It records nothing here.
class EngineAnalytics {
public:
    EngineAnalytics() = delete;

    static bool _pEnabled();
    static void _pEnabled(bool enabled);
    // The settings value "analytics.engine.initializeOnStartup" (false without it).
    static bool _pInitializeOnStartup();
    static bool _pInitializationResumed();
    static void ResumeInitialization();
};

}  // namespace BraskEngine::Analytics
