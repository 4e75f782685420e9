#pragma once

#include "diagnostics/debugmenu/BraskDebugMenu_SystemObject.h"

#include "framework/debugmenu/BraskDebugMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class BraskDebugMenuButton;

// The debug page "SCENE HIERARCHY": the running scenes' objects from their roots down. At the list of
// roots it offers one button per root; at an object, a switch "[ON]"/"[OFF]" of its own active state,
// "^" to its parent (or the roots), one button per child and one "# <class>" per component, which opens
// the component in the inspector page "COMPONENT". The page names where it stands:
// "SCENE HIERARCHY: /Level/Wheel". The roots are found again at every show; objects are held weakly.
class BraskDebugMenu_SceneHierarchy final : public BraskDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[BraskDebugMenu_SceneHierarchy] ";
    static constexpr const char* PARENT_BUTTON_LABEL = "^";
    static constexpr const char* BUTTON_LABEL_ON = "[ON]";
    static constexpr const char* BUTTON_LABEL_OFF = "[OFF]";
    static constexpr const char* COMPONENT_MENU_NAME = "COMPONENT";

    explicit BraskDebugMenu_SceneHierarchy(std::string menuName);

    // The roots found at the last show, sorted by name ignoring case.
    static const std::vector<engine::Ref<engine::GameObject>>& _pRootObjects() { return _rootObjects; }
    // The object being browsed (none: the list of roots, also once it is destroyed).
    engine::GameObject* _pCurrObj() const { return _currObj.Get(); }
    const std::shared_ptr<BraskDebugMenu_SystemObject>& _pComponentMenu() const { return _componentMenu; }

protected:
    void OnPreShow() override;

private:
    static void RefreshRootObjects();
    static void ResetStatics();
    void RefreshButtons();
    void SetCurrentObject(engine::GameObject* object);
    void RefreshPageName();
    void OpenComponent(engine::Component& component);
    void AddOwnButton(std::shared_ptr<BraskDebugMenuButton> button);

    static std::vector<engine::Ref<engine::GameObject>> _rootObjects;
    static const bool _resetRegistered;

    std::string _menuName;
    engine::Ref<engine::GameObject> _currObj;
    std::vector<std::shared_ptr<BraskDebugMenuButton>> _myButtons;
    std::shared_ptr<BraskDebugMenu_SystemObject> _componentMenu;
};
