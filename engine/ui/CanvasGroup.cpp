#include "engine/ui/CanvasGroup.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

ENGINE_REGISTER_TYPE(CanvasGroup)

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

template <class P>
bool CanvasGroup::AllGroupsAllow(const GameObject& object, P&& allows) {
    for (const GameObject* level = &object; level != nullptr; level = level->GetParent()) {
        bool ignoreParents = false;
        for (const CanvasGroup* group : level->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!allows(*group)) return false;
            ignoreParents = ignoreParents || group->_ignoreParentGroups;
        }
        if (ignoreParents) break;
    }
    return true;
}

bool CanvasGroup::AllowsHits(const GameObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& group) { return group._blocksRaycasts; });
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& group) { return group._interactable; });
}

}  // namespace engine
