#include "engine/ui/UiDrawList.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/RectMask2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

struct Entry {
    UiDrawItem item;
    bool overlay = false;
    int sortingOrder = 0;
    int depth = 0;
};

std::array<Vector2, 4> ScreenCorners(const std::array<Vector3, 4>& world, const Camera* camera) {
    std::array<Vector2, 4> screen{};
    for (size_t i = 0; i < world.size(); ++i) screen[i] = RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    return screen;
}

// The corners of a rectangle in the world, through its object's local-to-world matrix.
std::array<Vector3, 4> WorldCorners(const RectTransform& rect, const Matrix4x4& toWorld) {
    std::array<Vector3, 4> corners = rect.GetLocalCorners();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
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

// An enabled mask above the object being visited: its world corners and its screen rectangle through the
// camera of the canvas it is under.
struct Mask {
    std::array<Vector3, 4> world{};
    const Camera* camera = nullptr;
    Rect screen;
};

// The screen rectangle the enabled masks at and above an object leave visible; none without masks, an empty
// rectangle when they leave nothing.
std::optional<Rect> MaskClip(const std::vector<Mask>& masks, const Camera* camera) {
    std::optional<Rect> clip;
    for (const Mask& mask : masks) {
        const Rect area = mask.camera == camera ? mask.screen : Bounds(ScreenCorners(mask.world, camera));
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

// What the graphics under a canvas share: the canvas (the nearest at or above them) and how it shows.
struct CanvasView {
    const Canvas* canvas = nullptr;
    bool shown = false;
    const Camera* camera = nullptr;
    bool overlay = false;
    int renderOrder = 0;

    static CanvasView Of(const Canvas& canvas) {
        return {&canvas, canvas.IsShown(), canvas.GetEventCamera(), canvas.IsOverlay(), canvas.GetRenderOrder()};
    }
};

// An object's transform and its local-to-world matrix, which its children's matrices build on.
struct Placement {
    const Transform* transform = nullptr;
    Matrix4x4 toWorld;

    // The same matrix as Transform::LocalToWorldMatrix, built on the parent's instead of up the whole chain.
    static Placement Of(const Transform& transform, const Placement* parent) {
        if (parent == nullptr || transform.GetParent() != parent->transform) {
            return {&transform, transform.LocalToWorldMatrix()};
        }
        const Matrix4x4 local =
            Matrix4x4::TRS(transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale());
        return {&transform, parent->toWorld * local};
    }
};

// Walks the active objects in tree order (an inactive object's children are inactive too), carrying down
// what the objects above give: their canvas, their canvas groups' alpha, their masks and their
// local-to-world matrix.
class Collector {
public:
    void Visit(const GameObject& object, float inheritedAlpha, const CanvasView& inheritedView,
               const Placement* parent) {
        if (!object.IsActiveInHierarchy()) return;
        const Placement placement = Placement::Of(object.GetTransform(), parent);
        ++_depth;
        // The enabled canvas groups here (one that ignores its parents' groups starts the product again),
        // the first canvas and the first mask.
        float alpha = inheritedAlpha;
        float own = 1.0f;
        const Canvas* canvas = nullptr;
        const RectMask2D* mask = nullptr;
        for (const std::unique_ptr<Component>& component : object.GetAllComponents()) {
            if (const auto* group = ComponentCast<const CanvasGroup>(component.get());
                group != nullptr && group->IsActiveAndEnabled()) {
                own *= group->GetAlpha();
                if (group->GetIgnoreParentGroups()) alpha = 1.0f;
            }
            if (canvas == nullptr) canvas = ComponentCast<const Canvas>(component.get());
            if (mask == nullptr) mask = ComponentCast<const RectMask2D>(component.get());
        }
        alpha *= own;
        const CanvasView view = canvas != nullptr ? CanvasView::Of(*canvas) : inheritedView;
        const auto* rect = ComponentCast<const RectTransform>(&object.GetTransform());
        const bool masks = mask != nullptr && mask->IsActiveAndEnabled() && rect != nullptr;
        if (masks) {
            const std::array<Vector3, 4> world = WorldCorners(*rect, placement.toWorld);
            _masks.push_back({world, view.camera, Bounds(ScreenCorners(world, view.camera))});
        }
        if (rect != nullptr && view.canvas != nullptr && view.shown) {
            for (const std::unique_ptr<Component>& component : object.GetAllComponents()) {
                if (const auto* graphic = ComponentCast<const Graphic>(component.get()))
                    Add(*graphic, *rect, placement.toWorld, view, alpha);
            }
        }
        for (const GameObject* child : object.GetChildren()) Visit(*child, alpha, view, &placement);
        if (masks) _masks.pop_back();
    }

    std::vector<Entry> Take() { return std::move(_entries); }

private:
    void Add(const Graphic& graphic, const RectTransform& rect, const Matrix4x4& toWorld, const CanvasView& view,
             float alpha) {
        if (!graphic.IsActiveAndEnabled()) return;
        Color color = graphic.GetColor();
        color.a *= alpha;
        if (color.a <= 0.0f) return;
        Entry entry{{&graphic, ScreenCorners(WorldCorners(rect, toWorld), view.camera), color,
                     MaskClip(_masks, view.camera), 1.0f},
                    view.overlay,
                    view.renderOrder,
                    _depth};
        if (entry.item.clip && (entry.item.clip->width <= 0.0f || entry.item.clip->height <= 0.0f)) return;
        const float width = rect.GetRect().width;
        if (width > 0.0f)
            entry.item.pixelsPerUnit = (entry.item.corners[3] - entry.item.corners[0]).Magnitude() / width;
        _entries.push_back(entry);
    }

    std::vector<Entry> _entries;
    std::vector<Mask> _masks;
    int _depth = 0;
};

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect(const World& world) {
    Collector collector;
    for (const Scene* scene : world.GetLoadedScenes()) {
        for (const GameObject* root : scene->GetRootObjects()) collector.Visit(*root, 1.0f, {}, nullptr);
    }
    std::vector<Entry> entries = collector.Take();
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
