#pragma once

#include "engine/systems/ComponentList.h"

#include <vector>

namespace engine {

class GameObject;
class LayoutController;
class RectTransform;

// Rebuilding layouts: the natural sizes of layout groups from the bottom up, then sizes and places
// from the top down (fitters before the groups of the same object), the horizontal axis before the
// vertical one, so that heights follow the widths the layout gave.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    // Rebuilds the layout of the rectangle and everything below it at once.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Has the layout the rectangle belongs to rebuilt at the next canvas update, even when none of its
    // inputs changed (so that children moved by hand go back to their places).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The canvas update: rebuilds every active layout whose inputs changed since it was last built.
    // `controllers` are the enabled ones (see UiSystem::LayoutControllers).
    static void RebuildChangedLayouts(ComponentList<LayoutController>& controllers);

private:
    static std::vector<LayoutController*> ControllersBelow(const GameObject& root);
    static void CalculateInputs(const std::vector<LayoutController*>& controllers, bool horizontal, bool vertical);
    static void Rebuild(const GameObject& root);
    static std::vector<float> Inputs(const GameObject& root);
    static GameObject& LayoutRoot(GameObject& object);
    // The controller of a layout root that keeps the layout's last inputs, or null.
    static LayoutController* Keeper(const GameObject& root);
};

}  // namespace engine
