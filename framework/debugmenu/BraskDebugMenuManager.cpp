#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <utility>

engine::Ref<BraskDebugMenuManager> BraskDebugMenuManager::_instance;
std::vector<std::shared_ptr<BraskDebugMenu>> BraskDebugMenuManager::_rootMenus;
const bool BraskDebugMenuManager::_resetRegistered =
    (BraskEngine::RunStatics::Register(&BraskDebugMenuManager::ResetStatics), true);

void BraskDebugMenuManager::Describe(engine::TypeBuilder<BraskDebugMenuManager>& type) {
    ENGINE_FIELD(type, _buttonColoumns);
    ENGINE_FIELD(type, _buttonRows);
}

ENGINE_REGISTER_TYPE(BraskDebugMenuManager)

void BraskDebugMenuManager::ResetStatics() {
    _instance.Reset();
    _rootMenus.clear();
}

void BraskDebugMenuManager::RegisterRootDebugMenu(std::shared_ptr<BraskDebugMenu> newRootMenu) {
    if (!newRootMenu || std::find(_rootMenus.begin(), _rootMenus.end(), newRootMenu) != _rootMenus.end()) return;
    _rootMenus.push_back(std::move(newRootMenu));
}

void BraskDebugMenuManager::UnregisterRootDebugMenu(std::string_view menuName) {
    const auto found = std::find_if(_rootMenus.begin(), _rootMenus.end(),
                                    [menuName](const auto& menu) { return menu->_debugMenuName == menuName; });
    if (found != _rootMenus.end()) _rootMenus.erase(found);
}

void BraskDebugMenuManager::UnregisterRootDebugMenu(const std::shared_ptr<BraskDebugMenu>& rootMenu) {
    const auto found = std::find(_rootMenus.begin(), _rootMenus.end(), rootMenu);
    if (found != _rootMenus.end()) _rootMenus.erase(found);
}

bool BraskDebugMenuManager::HasRootDebugMenu(std::string_view menuName) {
    return std::any_of(_rootMenus.begin(), _rootMenus.end(),
                       [menuName](const auto& menu) { return menu->_debugMenuName == menuName; });
}

void BraskDebugMenuManager::NavigateBack() {
    if (BraskDebugMenuManager* manager = _pInstance()) manager->NavigateToPrevious();
}

void BraskDebugMenuManager::OnCreate() {
    if (!BraskEngine::ClaimSingleInstance(_instance, *this, BraskEngine::SingleInstancePolicy::Framework(LOG_TAG))) {
        return;
    }
    engine::DontDestroyOnLoad(&GetGameObject());
}

void BraskDebugMenuManager::OnRemove() { BraskEngine::ReleaseSingleInstance(_instance, *this); }

void BraskDebugMenuManager::NavigateTo(std::shared_ptr<BraskDebugMenu> newDebugMenu) {
    if (!newDebugMenu) return;
    BraskDebugMenu& menu = *newDebugMenu;
    _navigationStack.push_back(std::move(newDebugMenu));
    ShowMenu(menu, false);
}

void BraskDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    const std::shared_ptr<BraskDebugMenu> top = _navigationStack.back();
    top->Hide();
    _navigationStack.pop_back();
    if (!_navigationStack.empty()) ShowMenu(*std::shared_ptr<BraskDebugMenu>(_navigationStack.back()), true);
}

void BraskDebugMenuManager::ExitAllMenus() {
    while (!_navigationStack.empty()) NavigateToPrevious();
}

void BraskDebugMenuManager::ShowMenu(BraskDebugMenu& menu, bool) {
    const auto first = std::find_if(_navigationStack.begin(), _navigationStack.end(),
                                    [&menu](const auto& open) { return open.get() == &menu; });
    menu.Show(static_cast<int>(first - _navigationStack.begin()));
}

void BraskDebugMenuManager::HideMenu(BraskDebugMenu& menu, bool isNavigateBack) {
    if (isNavigateBack) menu.Hide();
}

void BraskDebugMenuManager::LayOutButtons(BraskDebugMenu&) {}

void BraskDebugMenuManager::LayOutInfoText(BraskDebugMenu&) {}
