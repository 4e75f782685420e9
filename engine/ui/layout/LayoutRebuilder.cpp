#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

namespace engine {

using Axis = RectTransform::Axis;

namespace {

bool HasActiveController(const GameObject& object) {
    const std::vector<LayoutController*> controllers = object.GetComponents<LayoutController>();
    return std::any_of(controllers.begin(), controllers.end(),
                       [](const LayoutController* controller) { return controller->IsActiveAndEnabled(); });
}

}  // namespace

std::vector<LayoutController*> LayoutRebuilder::ControllersBelow(const GameObject& root) {
    std::vector<LayoutController*> controllers;
    for (LayoutController* controller : root.GetComponentsInChildren<LayoutController>()) {
        if (controller->IsActiveAndEnabled()) controllers.push_back(controller);
    }
    // In tree order, each object's controllers together; on one object those of its own size first.
    for (auto start = controllers.begin(); start != controllers.end();) {
        const GameObject* object = &(*start)->GetGameObject();
        const auto end = std::find_if(start, controllers.end(),
                                      [object](const LayoutController* c) { return &c->GetGameObject() != object; });
        std::stable_partition(start, end, [](const LayoutController* c) { return c->ControlsSelf(); });
        start = end;
    }
    return controllers;
}

void LayoutRebuilder::CalculateInputs(const std::vector<LayoutController*>& controllers, bool horizontal,
                                      bool vertical) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        auto* group = dynamic_cast<LayoutGroup*>(*it);
        if (group == nullptr) continue;
        if (horizontal) group->CalculateLayoutInput(Axis::Horizontal);
        if (vertical) group->CalculateLayoutInput(Axis::Vertical);
    }
}

void LayoutRebuilder::Rebuild(const GameObject& root) {
    const std::vector<LayoutController*> controllers = ControllersBelow(root);
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        CalculateInputs(controllers, axis == Axis::Horizontal, axis == Axis::Vertical);
        for (LayoutController* controller : controllers) controller->SetLayout(axis);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect.GetGameObject()); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (LayoutController* keeper = Keeper(LayoutRoot(rect.GetGameObject()))) keeper->_lastInputs.clear();
}

LayoutController* LayoutRebuilder::Keeper(const GameObject& root) {
    for (LayoutController* controller : root.GetComponents<LayoutController>()) {
        if (controller->IsActiveAndEnabled()) return controller;
    }
    return nullptr;
}

std::vector<float> LayoutRebuilder::Inputs(const GameObject& root) {
    const std::vector<LayoutController*> controllers = ControllersBelow(root);
    CalculateInputs(controllers, true, true);
    std::vector<float> inputs;
    for (const LayoutController* controller : controllers) {
        inputs.push_back(static_cast<float>(controller->GetInstanceID()));
        if (const auto* rect = dynamic_cast<const RectTransform*>(&controller->GetTransform())) {
            inputs.push_back(LayoutUtility::GetSize(*rect, Axis::Horizontal));
            inputs.push_back(LayoutUtility::GetSize(*rect, Axis::Vertical));
        }
        controller->AppendInputs(inputs);
    }
    return inputs;
}

GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
    GameObject* root = &object;
    while (GameObject* parent = root->GetParent()) {
        if (!HasActiveController(*parent)) break;
        root = parent;
    }
    return *root;
}

void LayoutRebuilder::RebuildChangedLayouts(ComponentList<LayoutController>& controllers) {
    std::vector<GameObject*> roots;
    controllers.ForEach([&roots](LayoutController& controller) {
        if (!controller.IsActiveAndEnabled()) return;
        GameObject& root = LayoutRoot(controller.GetGameObject());
        if (std::find(roots.begin(), roots.end(), &root) == roots.end()) roots.push_back(&root);
    });
    for (GameObject* root : roots) {
        LayoutController* keeper = Keeper(*root);
        if (keeper == nullptr) continue;
        if (Inputs(*root) == keeper->_lastInputs) continue;
        Rebuild(*root);
        keeper->_lastInputs = Inputs(*root);
    }
}

}  // namespace engine
