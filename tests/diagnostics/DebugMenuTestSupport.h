/*
 * Boots an engine with a debug menu manager for tests and looks up the manager's root pages and
 * their buttons by text. A test calls StartMenu first; the lookups then read the manager's static
 * list of root pages and each page's button list. A missing page gives null without a failure,
 * whereas a missing button also fails the test.
 */
#pragma once

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace diagnostics_testing {

// A booted engine with a debug menu manager that has initialised (its built-in pages made).
class DebugMenuFixture : public testing::Test {
protected:
    // The engine is put in place before the game object is created, since the object belongs to
    // the running engine. The closing step lets the new manager initialise, so the root pages can
    // be read as soon as this returns.
    void StartMenu(engine::EngineSettings settings = {}, testing_support::BootedEngine::Builder builder = {}) {
        _engine.emplace(std::move(settings), std::move(builder));
        _manager = engine::GameObject::Create("DebugMenu").AddComponent<BraskDebugMenuManager>();
        (*_engine)->Step();
    }

    // The registered root page of that name, or null.
    static std::shared_ptr<BraskDebugMenu> RootPage(const std::string& name) {
        for (const auto& page : BraskDebugMenuManager::_pRootMenus()) {
            if (page->_debugMenuName == name) return page;
        }
        return nullptr;
    }

    static std::vector<std::string> Labels(const BraskDebugMenu& page) {
        std::vector<std::string> labels;
        for (const auto& button : page._pButtons()) labels.push_back(button->_buttonText);
        return labels;
    }

    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (const auto& page : BraskDebugMenuManager::_pRootMenus()) names.push_back(page->_debugMenuName);
        return names;
    }

    // The page's button with that label (after a show has read the labels).
    static std::shared_ptr<BraskDebugMenuButton> Button(const BraskDebugMenu& page, const std::string& label) {
        for (const auto& button : page._pButtons()) {
            if (button->_buttonText == label) return button;
        }
        ADD_FAILURE() << "no button \"" << label << "\" on " << page._debugMenuName;
        return nullptr;
    }

    // Empty until StartMenu, so that each test can choose its own settings and builder.
    std::optional<testing_support::BootedEngine> _engine;
    BraskDebugMenuManager* _manager = nullptr;
};

}  // namespace diagnostics_testing
