/*
 * Brings UI layouts up to date when their inputs have changed. RebuildChangedLayouts climbs from
 * each active controller to the root of its layout and compares a fresh list of numbers with the
 * list saved in the root's first active controller. A difference starts Rebuild, after which the
 * numbers are read and saved again. MarkLayoutForRebuild only empties the saved list and leaves
 * the work to the next comparison, while ForceRebuildLayoutImmediate lays out at once and does not
 * touch the saved list.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/TreeOrder.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

using Axis = RectTransform::Axis;

namespace {

// A disabled controller does not count, so it ends the chain of parents that LayoutRoot climbs.
bool HasActiveController(const GameObject& object) {
    bool active = false;
    object.ForEachComponent<LayoutController>(
        [&active](const LayoutController& controller) { active = active || controller.IsActiveAndEnabled(); });
    return active;
}

}  // namespace

std::vector<LayoutController*> LayoutRebuilder::ControllersBelow(const GameObject& root) {
    // The objects at or below the root that have an enabled controller, in tree order; each with its
    // active controllers in component order, those of its own size first.
    std::vector<std::pair<std::vector<size_t>, const GameObject*>> objects;
    Engine::Current().GetUi().LayoutControllers().ForEach([&root, &objects](const LayoutController& controller) {
        const GameObject& object = controller.GetGameObject();
        // Any depth counts, and so does the root itself. Controllers beyond an object without one
        // are included too, although LayoutRoot gives them a root of their own.
        const bool below = [&] {
            for (const GameObject* level = &object; level != nullptr; level = level->GetParent()) {
                if (level == &root) return true;
            }
            return false;
        }();
        if (!below ||
            std::any_of(objects.begin(), objects.end(), [&object](const auto& o) { return o.second == &object; }))
            return;
        objects.emplace_back(SiblingPath(object), &object);
    });
    // Paths compare element by element and a prefix sorts first, so {0} comes before {0, 2}, and
    // that before {1}: parents precede their children.
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LayoutController*> controllers;
    for (const auto& [path, object] : objects) {
        const auto start = controllers.size();
        object->ForEachComponent<LayoutController>([&controllers](LayoutController& controller) {
            if (controller.IsActiveAndEnabled()) controllers.push_back(&controller);
        });
        // Only the controllers just added for this object are reordered, which leaves the tree
        // order of the objects intact.
        std::stable_partition(controllers.begin() + static_cast<std::ptrdiff_t>(start), controllers.end(),
                              [](const LayoutController* c) { return c->ControlsSelf(); });
    }
    return controllers;
}

void LayoutRebuilder::CalculateInputs(const std::vector<LayoutController*>& controllers, bool horizontal,
                                      bool vertical) {
    // Walking the list backwards reaches children before their parents, so a group is measured
    // after the groups inside it.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        auto* group = ComponentCast<LayoutGroup>(*it);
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
    // An emptied list differs from any list that holds even one controller's ID, so the next
    // comparison fails and the layout is rebuilt. Without an active controller at the root there
    // is nothing to mark.
    if (LayoutController* keeper = Keeper(LayoutRoot(rect.GetGameObject()))) keeper->_lastInputs.clear();
}

LayoutController* LayoutRebuilder::Keeper(const GameObject& root) {
    LayoutController* keeper = nullptr;
    root.ForEachComponent<LayoutController>([&keeper](LayoutController& controller) {
        if (keeper == nullptr && controller.IsActiveAndEnabled()) keeper = &controller;
    });
    return keeper;
}

std::vector<float> LayoutRebuilder::Inputs(const GameObject& root) {
    const std::vector<LayoutController*> controllers = ControllersBelow(root);
    CalculateInputs(controllers, true, true);
    std::vector<float> inputs;
    for (const LayoutController* controller : controllers) {
        // The IDs make a controller that is added, removed or moved in the order count as a
        // change, even when all sizes stay equal.
        inputs.push_back(static_cast<float>(controller->GetInstanceID()));
        if (const auto* rect = ComponentCast<const RectTransform>(&controller->GetTransform())) {
            inputs.push_back(LayoutUtility::GetSize(*rect, Axis::Horizontal));
            inputs.push_back(LayoutUtility::GetSize(*rect, Axis::Vertical));
        }
        controller->AppendInputs(inputs);
    }
    return inputs;
}

// Climbs while the direct parent has an active controller. With group A over plain B over group C,
// the root of C is C, because B breaks the chain.
GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
    GameObject* root = &object;
    while (GameObject* parent = root->GetParent()) {
        if (!HasActiveController(*parent)) break;
        root = parent;
    }
    return *root;
}

void LayoutRebuilder::RebuildChangedLayouts(ComponentList<LayoutController>& controllers) {
    // Each layout once, in the order its first controller was created.
    std::vector<std::pair<int, GameObject*>> roots;
    controllers.ForEach([&roots](LayoutController& controller) {
        if (!controller.IsActiveAndEnabled()) return;
        GameObject& root = LayoutRoot(controller.GetGameObject());
        const int created = controller.GetInstanceID();
        const auto known =
            std::find_if(roots.begin(), roots.end(), [&root](const auto& r) { return r.second == &root; });
        if (known == roots.end()) {
            roots.emplace_back(created, &root);
        } else {
            // The smallest ID is kept because the list need not hold the controllers in order of
            // creation.
            known->first = std::min(known->first, created);
        }
    });
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [created, root] : roots) {
        LayoutController* keeper = Keeper(*root);
        // Each root had an active controller when it was collected, so null here means that an
        // earlier pass of this loop changed that.
        if (keeper == nullptr) continue;
        if (Inputs(*root) == keeper->_lastInputs) continue;
        Rebuild(*root);
        // The rebuild itself can change sizes that are among the inputs. Saving the list from
        // before it would make the layout look changed again at the next update.
        keeper->_lastInputs = Inputs(*root);
    }
}

}  // namespace engine
