/*
 * Helps with rectangles, boxes, camera tests, object trees, mesh drawing, triangle lists and
 * substring search, mostly through small independent functions. The layer and tag setters share
 * the walk in ForTree, while the search by tag has its own and fills one list that outlives the
 * call. The Draw overloads reduce a placement to a matrix, and the last of them hands each
 * renderer's mesh to SubmitMesh. Searches report a miss as null, -1 or an empty list, but drawing
 * and mesh bounds throw when a mesh is absent.
 */
#include "utilities/math/GeometryExtensions.h"

#include "utilities/math/MathHelper.h"
#include "utilities/math/MathHelperGeometry.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <memory>
#include <string>

namespace BraskEngine::Extensions {

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Shared by every call of FindChildrenWithTag.
std::vector<Transform*> _dummyTransformList;

// Only appends, so the caller has to clear the list before the first call of the recursion.
void CollectWithTag(Transform& transform, std::string_view tag) {
    GameObject& object = transform.GetGameObject();
    if (object.CompareTag(tag)) _dummyTransformList.push_back(&transform);
    for (size_t i = 0; i < object.GetChildCount(); ++i) CollectWithTag(object.GetChild(i).GetTransform(), tag);
}

// Visits an object before its children, so a visit that throws at the root leaves the descendants
// unvisited.
template <class F>
void ForTree(GameObject& root, F&& visit) {
    visit(root);
    for (size_t i = 0; i < root.GetChildCount(); ++i) ForTree(root.GetChild(i), visit);
}

// The renderer's placement relative to `targ`.
Matrix4x4 RelativeTo(const GameObject& targ, const engine::Component& renderer) {
    // Read from right to left: the renderer's local space to world space, then world space to
    // targ's local space.
    return targ.GetTransform().WorldToLocalMatrix() * renderer.GetTransform().LocalToWorldMatrix();
}

void SubmitMesh(const std::shared_ptr<engine::Mesh>& mesh, const engine::Renderer& renderer, const Matrix4x4& matrix,
                Camera* camera, int layer) {
    if (!mesh)
        throw engine::NullReferenceError("[Extensions] The renderer on '" + renderer.GetName() + "' has no mesh");
    const auto& materials = renderer.GetSharedMaterials();
    // Runs from the last submesh down, so a shortage of materials shows at the first step, before
    // any submesh of this mesh is submitted. Meshes submitted earlier in the same Draw stay
    // submitted.
    for (int i = mesh->GetSubMeshCount() - 1; i >= 0; --i) {
        if (static_cast<size_t>(i) >= materials.size()) {
            throw engine::ArgumentOutOfRangeError("[Extensions] The renderer on '" + renderer.GetName() + "' has " +
                                                  std::to_string(materials.size()) + " materials for " +
                                                  std::to_string(mesh->GetSubMeshCount()) + " submeshes");
        }
        engine::Graphics::DrawMesh(mesh, matrix, materials[static_cast<size_t>(i)], layer, camera, i);
    }
}

}  // namespace

Rect Translate(const Rect& target, float x, float y) {
    return {target.x + x, target.y + y, target.width, target.height};
}
Rect Translate(const Rect& target, Vector2 offset) { return Translate(target, offset.x, offset.y); }

// Works on the edges, since sizes alone do not tell where the far sides lie. {0, 0, 2, 2} and {5,
// 1, 1, 4} give edges 0, 0, 6 and 5, so the result is {0, 0, 6, 5}, including the gap between
// them.
Rect Combine(const Rect& thisRect, const Rect& otherRect) {
    const float x0 = std::fmin(thisRect.XMin(), otherRect.XMin());
    const float y0 = std::fmin(thisRect.YMin(), otherRect.YMin());
    const float x1 = std::fmax(thisRect.XMax(), otherRect.XMax());
    const float y1 = std::fmax(thisRect.YMax(), otherRect.YMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Leaves out y and the square root; compare it with a squared distance.
float SqrMagnitudeXZ(const Vector3& targ) { return targ.x * targ.x + targ.z * targ.z; }
float MagnitudeXZ(const Vector3& targ) { return std::sqrt(SqrMagnitudeXZ(targ)); }
Vector3 WrapAngles(const Vector3& v) { return MathHelper::WrapAngles(v); }

bool IsPointInFrustrum(const Camera& targ, const Vector3& point, float normBorder) {
    const Vector3 v = targ.WorldToViewportPoint(point);
    // A border of 0.1 leaves 0.1 to 0.9 on both axes, and one of 0.5 or more lets nothing pass.
    // The z test is needed because a point behind the camera can also project into the viewport.
    return normBorder < v.x && v.x < 1.0f - normBorder && normBorder < v.y && v.y < 1.0f - normBorder && v.z > 0.0f;
}

// The counterpart of IsPointInFrustrum with the margin outwards: a padding of 0.1 accepts -0.1 to
// 1.1, and a negative padding acts as a border.
bool IsInView(const Camera& targ, const Vector3& worldPoint, float normPadding) {
    const Vector3 v = targ.WorldToViewportPoint(worldPoint);
    return v.z > 0.0f && -normPadding < v.x && v.x < 1.0f + normPadding && -normPadding < v.y &&
           v.y < 1.0f + normPadding;
}

bool IsOnScreen(const Vector3& worldPos, const Camera* camera) {
    if (camera == nullptr) return false;
    const Vector3 s = camera->WorldToScreenPoint(worldPos);
    // Measured against the whole screen, not against the part of it this camera may draw to.
    return 0.0f <= s.x && s.x <= static_cast<float>(engine::Screen::Width()) && 0.0f <= s.y &&
           s.y <= static_cast<float>(engine::Screen::Height());
}

bool AreBoundsInView(const Camera& targ, const Bounds& bounds) {
    return engine::GeometryUtility::TestPlanesAABB(targ.GetFrustumPlanes(), bounds);
}

Bounds WorldToScreenBounds(const Camera& cam, const Bounds& bounds) {
    // Starts as a point at the projected centre, so the box grows only around projected points and
    // does not take in the screen's origin.
    Bounds screen{cam.WorldToScreenPoint(bounds.center), Vector3::ZERO};
    ForEachCorner(bounds,
                  [&cam, &screen](const Vector3& corner) { screen.Encapsulate(cam.WorldToScreenPoint(corner)); });
    return screen;
}

// The corners are computed from references into bounds as the calls go on, so action must not
// change that box. Unlike in ForEachTriangle, an empty action is not filtered out.
void ForEachCorner(const Bounds& bounds, const DCornerAction& action) {
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    action({c.x + e.x, c.y + e.y, c.z + e.z});
    action({c.x - e.x, c.y + e.y, c.z + e.z});
    action({c.x - e.x, c.y - e.y, c.z + e.z});
    action({c.x + e.x, c.y - e.y, c.z + e.z});
    action({c.x + e.x, c.y - e.y, c.z - e.z});
    action({c.x + e.x, c.y + e.y, c.z - e.z});
    action({c.x - e.x, c.y + e.y, c.z - e.z});
    action({c.x - e.x, c.y - e.y, c.z - e.z});
}

bool IsInfrontOf(const engine::Component& targ, const engine::Component& other, float distanceOffset) {
    const Transform& from = other.GetTransform();
    // The dot product measures how far targ lies along other's forward direction; sideways
    // distance does not count. With other at the origin facing +z and targ at (3, 0, 5) it is 5,
    // so an offset of 4 passes and 5 does not.
    return Vector3::Dot(from.Forward(), targ.GetTransform().GetPosition() - from.GetPosition()) > distanceOffset;
}

Vector3 TransformExtents(const Matrix4x4& m, const Vector3& extents) {
    return MathHelper::TransformExtents(m, extents);
}
Bounds TransformBounds(const Matrix4x4& m, const Bounds& bounds) { return MathHelper::TransformBounds(m, bounds); }

Bounds GetLocalMeshBounds(const GameObject& targ) {
    Bounds result;
    const std::vector<engine::MeshFilter*> filters = targ.GetComponentsInChildren<engine::MeshFilter>();
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter) {
        const std::shared_ptr<engine::Mesh>& mesh = (*filter)->GetSharedMesh();
        if (!mesh) {
            throw engine::NullReferenceError("[Extensions] The mesh filter on '" + (*filter)->GetName() +
                                             "' has no mesh");
        }
        // The result starts as the zero box at targ's origin and only grows: a single mesh
        // reaching from 2 to 3 on an axis gives 0 to 3 there.
        result.Encapsulate(TransformBounds(RelativeTo(targ, **filter), mesh->GetBounds()));
    }
    return result;
}

void SetLayerRecursively(GameObject& targ, int layer) {
    if (layer < 0 || layer > 31) engine::Log::Info("Layer: " + std::to_string(layer));
    // The root comes first, so a refused layer throws before any child is visited.
    ForTree(targ, [layer](GameObject& object) { object.SetLayer(layer); });
}

void SetTagRecursively(GameObject& targ, const std::string& tag) {
    ForTree(targ, [&tag](GameObject& object) { object.SetTag(tag); });
}

Transform* FindChildDeep(const Transform& targ, std::string_view name) {
    const GameObject& object = targ.GetGameObject();
    if (GameObject* found = object.FindChild(name)) return &found->GetTransform();
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        // Each child's whole subtree is searched before the next child, so a deep match under the
        // first child wins over a shallower one under the second.
        if (Transform* found = FindChildDeep(object.GetChild(i).GetTransform(), name)) return found;
    }
    return nullptr;
}

const std::vector<Transform*>& FindChildrenWithTag(Transform* parent, std::string_view tag) {
    // Cleared before the null check, so a null parent does not return the previous call's matches.
    // Callers that need the result beyond the next call must copy it.
    _dummyTransformList.clear();
    if (parent == nullptr) {
        engine::Log::Error("FindChildrenWithTag() - Argument \"parent\" is null");
        return _dummyTransformList;
    }
    CollectWithTag(*parent, tag);
    return _dummyTransformList;
}

bool Is(const engine::TypeInfo& target, const engine::TypeInfo& type) {
    // Starts at the base, which is why a type does not count as its own base. Types are compared
    // by address, so this relies on one TypeInfo object per type.
    for (const engine::TypeInfo* base = target.Base(); base != nullptr; base = base->Base()) {
        if (base == &type) return true;
    }
    return false;
}

void Draw(const GameObject* targ, const Transform& transform, Camera* camera, int layer) {
    Draw(targ, transform.LocalToWorldMatrix(), camera, layer);
}

void Draw(const GameObject* targ, const Vector3& position, const engine::Quaternion& rotation, const Vector3& scale,
          Camera* camera, int layer) {
    Draw(targ, Matrix4x4::TRS(position, rotation, scale), camera, layer);
}

// The other overloads end here. Mesh renderers go first, then skinned ones. A throw partway leaves
// the meshes already submitted in place.
void Draw(const GameObject* targ, const Matrix4x4& matrix, Camera* camera, int layer) {
    if (targ == nullptr) throw engine::NullReferenceError("[Extensions] Draw needs an object to draw");
    const std::vector<engine::MeshRenderer*> renderers = targ->GetComponentsInChildren<engine::MeshRenderer>();
    for (auto renderer = renderers.rbegin(); renderer != renderers.rend(); ++renderer) {
        // A mesh renderer holds no mesh itself; it comes from the filter beside it, while a
        // skinned renderer supplies its own.
        const engine::MeshFilter* filter = (*renderer)->GetComponent<engine::MeshFilter>();
        if (filter == nullptr) {
            throw engine::NullReferenceError("[Extensions] The mesh renderer on '" + (*renderer)->GetName() +
                                             "' has no mesh filter");
        }
        const int rendererLayer = layer == -1 ? (*renderer)->GetGameObject().GetLayer() : layer;
        // RelativeTo keeps each part's offset from targ and matrix then places the whole: without
        // rotation or scaling, a part 2 to the right of targ drawn at x = 10 appears at x = 12.
        SubmitMesh(filter->GetSharedMesh(), **renderer, matrix * RelativeTo(*targ, **renderer), camera, rendererLayer);
    }
    const std::vector<engine::SkinnedMeshRenderer*> skinned =
        targ->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    for (auto renderer = skinned.rbegin(); renderer != skinned.rend(); ++renderer) {
        // The camera and layer arguments are not used for skinned meshes, so a caller limiting
        // Draw to one camera still gets these in every camera.
        SubmitMesh((*renderer)->GetSharedMesh(), **renderer, matrix * RelativeTo(*targ, **renderer), nullptr,
                   (*renderer)->GetGameObject().GetLayer());
    }
}

void ForEachTriangle(const std::vector<int>& triangles, const DTriangleAction& action) {
    if (!action || triangles.empty()) return;
    // Written as k + 2 < size because size() - 2 would wrap around for a list of one index. Seven
    // indices give triangles 0 and 1, and the seventh is left over.
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        action(static_cast<int>(k / 3), triangles[k], triangles[k + 1], triangles[k + 2]);
    }
}

int FindTriangle(const std::vector<int>& triangles, const DTriangleMatch& predicate) {
    if (!predicate || triangles.empty()) return -1;
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        // Stops at the first match, so later triangles are not offered to the predicate.
        if (predicate(static_cast<int>(k / 3), triangles[k], triangles[k + 1], triangles[k + 2])) {
            return static_cast<int>(k / 3);
        }
    }
    return -1;
}

int SafeIndexOf(std::string_view str, std::string_view otherStr, int startIndex) {
    if (startIndex < 0) return -1;
    const auto start = static_cast<size_t>(startIndex);
    // The first test keeps the subtraction from wrapping below zero. It also makes an empty
    // otherStr at the very end of str answer -1, where find alone would answer the length.
    if (start >= str.size() || str.size() - start < otherStr.size()) return -1;
    // The position counts from the start of str, not from startIndex: "l" in "hello" from 3 gives
    // 3, and from 4 gives -1.
    const size_t found = str.find(otherStr, start);
    return found != std::string_view::npos ? static_cast<int>(found) : -1;
}

bool SafeContains(std::string_view str, std::string_view otherStr, int startIndex) {
    // Position 0 is a match too, hence >= and not >.
    return SafeIndexOf(str, otherStr, startIndex) >= 0;
}

}  // namespace BraskEngine::Extensions
