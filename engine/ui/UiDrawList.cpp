#include "engine/ui/UiDrawList.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/RectMask2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Entry {
    UiDrawItem item;
    bool overlay = false;
    int sortingOrder = 0;
    int depth = 0;
};

// The alpha of the enabled canvas groups at and above the object, up to one that ignores its parents.
float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* level = &object; level != nullptr; level = level->GetParent()) {
        bool ignoreParents = false;
        for (const CanvasGroup* group : level->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            alpha *= group->GetAlpha();
            ignoreParents = ignoreParents || group->GetIgnoreParentGroups();
        }
        if (ignoreParents) break;
    }
    return alpha;
}

std::array<Vector2, 4> ScreenCorners(const RectTransform& rect, const Camera* camera) {
    const std::array<Vector3, 4> world = rect.GetWorldCorners();
    std::array<Vector2, 4> screen{};
    for (size_t i = 0; i < world.size(); ++i) screen[i] = RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    return screen;
}

Rect Bounds(const std::array<Vector2, 4>& corners) {
    float xMin = corners[0].x;
    float yMin = corners[0].y;
    float xMax = xMin;
    float yMax = yMin;
    for (const Vector2& corner : corners) {
        xMin = std::min(xMin, corner.x);
        yMin = std::min(yMin, corner.y);
        xMax = std::max(xMax, corner.x);
        yMax = std::max(yMax, corner.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The screen rectangle the enabled masks at and above the object leave visible; none without masks, an
// empty rectangle when they leave nothing.
std::optional<Rect> MaskClip(const GameObject& object, const Camera* camera) {
    std::optional<Rect> clip;
    for (const GameObject* level = &object; level != nullptr; level = level->GetParent()) {
        const RectMask2D* mask = level->GetComponent<RectMask2D>();
        const auto* rect = dynamic_cast<const RectTransform*>(&level->GetTransform());
        if (mask == nullptr || !mask->IsActiveAndEnabled() || rect == nullptr) continue;
        const Rect area = Bounds(ScreenCorners(*rect, camera));
        if (!clip) {
            clip = area;
            continue;
        }
        const float xMin = std::max(clip->XMin(), area.XMin());
        const float yMin = std::max(clip->YMin(), area.YMin());
        clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(clip->XMax(), area.XMax())),
                                std::max(yMin, std::min(clip->YMax(), area.YMax())));
    }
    return clip;
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect(const World& world) {
    std::vector<Entry> entries;
    int depth = 0;
    for (GameObject* object : world.AllObjects(false)) {
        ++depth;
        for (const Graphic* graphic : object->GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled()) continue;
            const RectTransform* rect = graphic->GetRectTransform();
            const Canvas* canvas = graphic->GetCanvas();
            if (rect == nullptr || canvas == nullptr || !canvas->IsShown()) continue;
            Color color = graphic->GetColor();
            color.a *= GroupAlpha(*object);
            if (color.a <= 0.0f) continue;
            const Camera* camera = canvas->GetEventCamera();
            Entry entry{{graphic, ScreenCorners(*rect, camera), color, MaskClip(*object, camera), 1.0f},
                        canvas->IsOverlay(),
                        canvas->GetRenderOrder(),
                        depth};
            if (entry.item.clip && (entry.item.clip->width <= 0.0f || entry.item.clip->height <= 0.0f)) continue;
            const float width = rect->GetRect().width;
            if (width > 0.0f)
                entry.item.pixelsPerUnit = (entry.item.corners[3] - entry.item.corners[0]).Magnitude() / width;
            entries.push_back(entry);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return b.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth < b.depth;
    });
    std::vector<UiDrawItem> items;
    items.reserve(entries.size());
    for (Entry& entry : entries) items.push_back(entry.item);
    return items;
}

}  // namespace engine
