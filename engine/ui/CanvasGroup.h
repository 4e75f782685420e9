#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
class TypeBuilder;

// Settings for a UI element and everything below it: an alpha that multiplies theirs, whether they
// can be interacted with, and whether they receive pointer hits. Groups further up count too unless
// a group ignores its parent groups. Only enabled groups on active objects count.
class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup, Component)
public:
    CanvasGroup() = default;
    static void Describe(TypeBuilder<CanvasGroup>& type);

    // Whether the groups at and above `object` let it receive hits / be interacted with.
    static bool AllowsHits(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

private:
    template <class P>
    static bool AllGroupsAllow(const GameObject& object, P&& allows);

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
