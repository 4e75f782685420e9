#pragma once

#include "framework/localisation/LocalisationNode.h"
#include "framework/startup/JobCounter.h"
#include "utilities/json/JsonNode.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include "engine/core/Event.h"
#include "engine/runtime/DeviceLocale.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BraskDebugMenu;

namespace BraskEngine {

// The application's one text table, from the text resource "localisation" (JSON):
//   {"localisation": {"Languages": {"list": "EN|FR"},
//                     "QUIT_TITLE": {"EN": "Quit?", "FR": "Quitter ?"},
//                     "LEVELINFO": {"LEVEL": {"EN": "Level"}}}}
// The current language comes from the device's language, a language forced in the device store
// ("LFFL") or the default ("EN", else "EN_UK", whichever the language list has first). Remote patches
// of the same shape merge into the table. Whatever shows a text subscribes to _pOnTextRefresh, raised
// after the language changed and after every patch, and reads its text again.
//   std::optional<std::string> text = LocalisationFacade::Instance().GetString("QUIT_TITLE");
//   LocalisationFacade::_pOnTextRefresh().Subscribe({this, &ScreenX::OnTextRefresh});
class LocalisationFacade final : public LocalisationNode {
    struct Key {};

public:
    static constexpr const char* TYPE_NAME = "LocalisationFacade";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::LocalisationFacade";
    static constexpr const char* LOG_TAG = "[LocalisationFacade] ";
    static constexpr const char* RESOURCE_PATH = "localisation";
    static constexpr const char* SAVE_KEY_FORCE_LANGUAGE = "LFFL";
    static constexpr const char* INVALID_STRING = "INVALID";
    static constexpr bool DO_DEBUG = true;
    static constexpr const char* DEBUG_MENU_NAME = "LOCALISATION FACADE";
    static constexpr const char* LANGUAGES_MENU_NAME = "LANGUAGES";
    static constexpr std::array<const char*, 2> _sDefaultLanguages = {"EN", "EN_UK"};
    // Read only by the debug page's button label.
    inline static bool SHOW_DEBUG_STRING = false;

    explicit LocalisationFacade(Key);

    // The facade, made at the first call (the resource is loaded then); never null.
    static LocalisationFacade& Instance();

    // The current language code; empty while none is chosen.
    const std::string& language() const { return _currentLanguage; }
    // Sets the language when the list has it; otherwise logs and changes nothing.
    void language(std::string_view code);
    // The language list ("Languages/list" split on "|"), or null without one.
    const std::vector<std::string>* availableLanguages();

    static std::string _pDefaultLanguage();
    static bool _pIsRightToLeftLanguage() { return false; }
    static std::string FixRightToLeftText(std::string text, int maxCharsPerLine = 0, bool isIgnoreNumbers = false);

    // An empty code deletes the forced language (the device's language counts again); either way the
    // device store is written and the language chosen again.
    void ForceLanguage(std::string_view code);
    // Merges the patch's "localisation" object into the table (once the last bracket ends).
    void ApplyPatch(const JsonNodePtr& patch);
    void BeginPatches() { BeginPatchJob(); }
    void EndPatches() { EndPatchJob(); }
    void BeginPatchJob() { _patchJobs.BeginJob(); }
    void EndPatchJob() { _patchJobs.EndJob(); }

    // Takes the table (the parsed resource), re-applies the patches so far and chooses the language.
    void Initialise(const JsonNodePtr& table);

    // The table language for a device language identifier ("es-MX", "pt_BR"); empty for none.
    std::string GetLanguageCode(std::string_view code);
    // The table language for the device's system language.
    std::string GetLanguageCode(engine::SystemLanguage systemLanguage);

    // The device's language identifier and region; true only when both are known.
    static bool TryGetSystemLanguageInfo(std::string& language, std::string& region);

    static engine::Event<>& _pOnTextRefresh() { return _onTextRefresh; }

    // The facade's debug line, "LocalisationFacade: " and the message, while DO_DEBUG is on.
    static void Log(std::string_view message);

    // The debug pages "LOCALISATION FACADE" and "LANGUAGES" (registered once).
    void AddDebugMenu();
    void RefreshDebugMenu();
    static void ToggleLocalisationNodes() { SHOW_DEBUG_STRING = !SHOW_DEBUG_STRING; }

private:
    void _language(std::string value);
    void ApplyPatchData();
    void SetDefaultLanguage();
    bool IsAvailable(std::string_view code);
    static void ResetStatics();
    static PlayerPrefsValue<std::string> MakeForcedLanguage();

    JobCounter _patchJobs;
    std::string _currentLanguage;  // the design's "__language"
    std::optional<std::vector<std::string>> _cachedAvailableLanguages;

    static std::unique_ptr<LocalisationFacade> _instance;
    static JsonNodePtr _localisationTable;
    static JsonNodePtr _localisationPatchData;
    static std::string _defaultLanguage;
    static PlayerPrefsValue<std::string> _forcedLanguage;
    static engine::Event<> _onTextRefresh;
    static bool _sIsDebugMenuAdded;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
