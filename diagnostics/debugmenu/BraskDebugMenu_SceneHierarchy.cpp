/*
 * Lets the user walk through the scene objects with buttons. Showing the page collects the visible
 * roots into a static list, then builds buttons for either that list or the current object. A
 * press on a root, child or parent button changes the current object, which renames the page,
 * rebuilds the buttons and recalculates the sizes; a press on a component button passes the
 * component to a separate inspector page. Button actions hold weak references and test them when
 * pressed, because objects can be destroyed while the page is open.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_SceneHierarchy.h"

#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/startup/RunStatics.h"
#include "utilities/extensions/EngineObjectExtensions.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/text/TextCase.h"

#include <algorithm>
#include <utility>

std::vector<engine::Ref<engine::GameObject>> BraskDebugMenu_SceneHierarchy::_rootObjects;
// The comma expression runs the registration during static initialisation and then yields true;
// the flag exists just to trigger that call.
const bool BraskDebugMenu_SceneHierarchy::_resetRegistered =
    (BraskEngine::RunStatics::Register(&BraskDebugMenu_SceneHierarchy::ResetStatics), true);

namespace {

using Action = BraskDebugMenuButton::Action;

// Objects the editor keeps to itself: exactly "not editable", or exactly "hide and do not save".
bool IsHidden(engine::HideFlags flags) {
    // Compares whole values, not single bits, so an object with one of these settings plus a
    // further flag still appears in the list.
    return flags == engine::HideFlags::NotEditable || flags == engine::HideFlags::HideAndDontSave;
}

}  // namespace

void BraskDebugMenu_SceneHierarchy::ResetStatics() { _rootObjects.clear(); }

// The base class is initialised first and takes a copy of the name, which leaves the parameter
// intact to be moved into _menuName, the plain title later page names are built from.
BraskDebugMenu_SceneHierarchy::BraskDebugMenu_SceneHierarchy(std::string menuName)
    : BraskDebugMenu(menuName, false),
      _menuName(std::move(menuName)),
      _componentMenu(std::make_shared<BraskDebugMenu_SystemObject>(COMPONENT_MENU_NAME)) {}

void BraskDebugMenu_SceneHierarchy::OnPreShow() {
    // The roots must be found first, because RefreshButtons reads that list when no object is
    // selected.
    RefreshRootObjects();
    RefreshButtons();
}

void BraskDebugMenu_SceneHierarchy::RefreshRootObjects() {
    // Clearing before the world check means that without a current world the list ends up empty
    // instead of keeping roots from an earlier show.
    _rootObjects.clear();
    const engine::World* world = engine::World::TryCurrent();
    if (world == nullptr) return;
    std::vector<engine::GameObject*> roots;
    for (engine::GameObject* object : world->AllObjects(true)) {
        if (object->GetParent() == nullptr && object->GetScene() != nullptr && !IsHidden(object->GetHideFlags())) {
            roots.push_back(object);
        }
    }
    // The sort is stable, so names that differ only in case, such as "Wheel" and "wheel", keep the
    // order in which the world returned them.
    std::stable_sort(roots.begin(), roots.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
        return engine::text::ToLowerInvariant(a->GetName()) < engine::text::ToLowerInvariant(b->GetName());
    });
    for (engine::GameObject* root : roots) _rootObjects.emplace_back(root);
}

// Remembers the button as well as adding it, so that RefreshButtons can later remove exactly these
// and leave the page's other buttons alone.
void BraskDebugMenu_SceneHierarchy::AddOwnButton(std::shared_ptr<BraskDebugMenuButton> button) {
    _myButtons.push_back(button);
    AddButton(std::move(button));
}

void BraskDebugMenu_SceneHierarchy::RefreshButtons() {
    for (const std::shared_ptr<BraskDebugMenuButton>& button : _myButtons) RemoveButton(button);
    _myButtons.clear();
    // This is also null when the selected object has been destroyed, so the page then falls back
    // to the roots.
    engine::GameObject* current = _pCurrObj();
    if (current == nullptr) {
        for (const engine::Ref<engine::GameObject>& root : _rootObjects) {
            if (!root) continue;
            AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, root->GetName(), Action([this, root] {
                if (root) SetCurrentObject(root.Get());
            })));
        }
        return;
    }
    const engine::Ref<engine::GameObject> object = current;
    // The label is a function, not a fixed text, so it can follow the active state after a press
    // without the buttons being rebuilt.
    AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, DTextFunction([object] {
        return object && object->IsActiveSelf() ? BUTTON_LABEL_ON : BUTTON_LABEL_OFF;
    }),
                                                        Action([object] {
                                                            if (object) object->SetActive(!object->IsActiveSelf());
                                                        })));
    AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, std::string(PARENT_BUTTON_LABEL), Action([this, object] {
        // A root has no parent, so null is passed and the page returns to the list of roots; the
        // same happens if the object is gone by then.
        SetCurrentObject(object ? object->GetParent() : nullptr);
    })));
    for (engine::GameObject* childObject : current->GetChildren()) {
        const engine::Ref<engine::GameObject> child = childObject;
        AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, child->GetName(), Action([this, child] {
            if (child) SetCurrentObject(child.Get());
        })));
    }
    for (const auto& owned : current->GetAllComponents()) {
        const engine::Ref<engine::Component> component = owned.get();
        AddOwnButton(
            std::make_shared<BraskDebugMenuButton>(*this, "# " + owned->GetType().Name(), Action([this, component] {
                if (component) OpenComponent(*component);
            })));
    }
}

void BraskDebugMenu_SceneHierarchy::SetCurrentObject(engine::GameObject* object) {
    // Null is let through even if the current object already reads as null. After the selected
    // object is destroyed, "^" passes null, and returning early would leave the dead object's name
    // and buttons on the page.
    if (object != nullptr && object == _pCurrObj()) return;
    // The selection has to change before the refreshes, since both read it through _pCurrObj, and
    // the sizes come last because they depend on the new buttons.
    _currObj = object;
    RefreshPageName();
    RefreshButtons();
    RecalculateSizes();
}

void BraskDebugMenu_SceneHierarchy::RefreshPageName() {
    const engine::GameObject* current = _pCurrObj();
    _debugMenuName = current == nullptr ? _menuName : _menuName + ": " + BraskEngine::Extensions::GetFullName(*current);
}

void BraskDebugMenu_SceneHierarchy::OpenComponent(engine::Component& component) {
    const engine::GameObject* current = _pCurrObj();
    // If the browsed object is gone, the path comes from the component's own object instead.
    const std::string objectPath =
        BraskEngine::Extensions::GetFullName(current != nullptr ? *current : component.GetGameObject());
    // The inspector page is reused for every component, so it is reset before it gets a new
    // target. For a component of class Light on "/Level/Wheel" the title passed is
    // "/Level/Wheel/Light".
    _componentMenu->Reset();
    const engine::ValueRef target = engine::ValueRef::Of(component);
    _componentMenu->SetTarget(objectPath + "/" + component.GetType().Name(), target.Type(), target);
    // Without a manager the target is still set, but no page change takes place.
    if (BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance()) manager->NavigateTo(_componentMenu);
}
