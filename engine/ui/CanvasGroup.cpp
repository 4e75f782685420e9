/*
 * Answers whether an object may receive hits or interaction by climbing from it through its
 * parents and asking the enabled groups on each level. Both public queries share this walk and
 * differ only in the flag their predicate reads. The first refusal ends it, and with no groups the
 * answer is yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _alpha);
    ENGINE_FIELD_UNPREFIXED(type, _interactable);
    ENGINE_FIELD_UNPREFIXED(type, _blocksRaycasts);
    ENGINE_FIELD_UNPREFIXED(type, _ignoreParentGroups);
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
        // Tested only after the whole level, so another group on the same object can still refuse,
        // whatever the component order.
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
