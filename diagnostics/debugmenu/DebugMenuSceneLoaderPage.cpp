/*
 * Builds a page that loads scenes by their index in the running engine's list. Each action keeps
 * the index alone and looks the engine up again when pressed, so it does nothing if none is
 * running by then. Without an engine at creation the page has no buttons.
 */
#include "diagnostics/debugmenu/DebugMenuSceneLoaderPage.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "engine/runtime/Engine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace DebugMenuSceneLoaderPage {

std::shared_ptr<BraskDebugMenu> Create() {
    auto page = std::make_shared<BraskDebugMenu>(MENU_NAME, false);
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return page;
    const std::vector<std::string> scenes = engine->GetScenes().BuildSceneNames();
    for (size_t index = 0; index < scenes.size(); ++index) {
        // "Scenes/Level1.scene" becomes "Level1". Scenes of the same file name in different
        // folders share a label but still load by their own index.
        const std::string label = std::filesystem::path(scenes[index]).stem().string();
        page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, label, BraskDebugMenuButton::Action([index] {
            if (engine::Engine* running = engine::Engine::TryCurrent()) {
                running->GetScenes().LoadScene(static_cast<int>(index));
            }
        })));
    }
    return page;
}

}  // namespace DebugMenuSceneLoaderPage
