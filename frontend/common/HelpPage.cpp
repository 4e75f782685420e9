/*
 * Reads the address from the global defines at each call and gives it to the URL opener, whose
 * answer is returned; an empty address logs a warning and answers false.
 */
#include "frontend/common/HelpPage.h"

#include "round/format/GlobalDefines.h"

#include "engine/core/Log.h"
#include "engine/runtime/UrlOpener.h"

#include <string>

namespace HelpPage {

bool Open() {
    const std::string url = GameDefines::GlobalDefines::helpURL();
    if (url.empty()) {
        engine::Log::Warning("[HelpPage] No help page address is set");
        return false;
    }
    return engine::UrlOpener::Open(url);
}

}  // namespace HelpPage
