#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
class TypeInfo;
}  // namespace engine

// The geometry and camera-space family of the extension helpers: rectangle arithmetic, visibility
// against a camera, screen-space bounds, box corners and transforms, hierarchy walks by layer, tag and
// name, immediate drawing of an object's meshes, triangle lists, a base-type test and guarded
// substring search. Viewport points run from (0, 0) bottom-left to (1, 1) top-right with z the distance
// in front of the camera; screen points are pixels from the bottom-left corner.
namespace BraskEngine::Extensions {

using DCornerAction = engine::Delegate<void(const engine::Vector3& corner)>;
using DTriangleAction = engine::Delegate<void(int triangle, int i0, int i1, int i2)>;
using DTriangleMatch = engine::Delegate<bool(int triangle, int i0, int i1, int i2)>;

engine::Rect Translate(const engine::Rect& target, float x, float y);
engine::Rect Translate(const engine::Rect& target, engine::Vector2 offset);
// The smallest rectangle holding both.
engine::Rect Combine(const engine::Rect& thisRect, const engine::Rect& otherRect);
float SqrMagnitudeXZ(const engine::Vector3& targ);
float MagnitudeXZ(const engine::Vector3& targ);
// Each component wrapped into [-180, 180) degrees.
engine::Vector3 WrapAngles(const engine::Vector3& v);

// In front of the camera and inside the viewport less a border on every side (strict).
bool IsPointInFrustrum(const engine::Camera& targ, const engine::Vector3& point, float normBorder);
// In front of the camera and inside the viewport grown by a padding on every side (strict).
bool IsInView(const engine::Camera& targ, const engine::Vector3& worldPoint, float normPadding);
// The screen point lies on the screen, edges included; depth is not tested, so a point behind the
// camera whose projection falls on the screen passes. False without a camera.
bool IsOnScreen(const engine::Vector3& worldPos, const engine::Camera* camera);
// The box is inside or crosses the camera's view volume.
bool AreBoundsInView(const engine::Camera& targ, const engine::Bounds& bounds);
// The box around the screen points of the box's centre and eight corners.
engine::Bounds WorldToScreenBounds(const engine::Camera& cam, const engine::Bounds& bounds);
// The eight corners: (+,+,+), (-,+,+), (-,-,+), (+,-,+), (+,-,-), (+,+,-), (-,+,-), (-,-,-).
void ForEachCorner(const engine::Bounds& bounds, const DCornerAction& action);
// other's forward . (targ's position - other's position) > distanceOffset.
bool IsInfrontOf(const engine::Component& targ, const engine::Component& other, float distanceOffset);

engine::Vector3 TransformExtents(const engine::Matrix4x4& m, const engine::Vector3& extents);
engine::Bounds TransformBounds(const engine::Matrix4x4& m, const engine::Bounds& bounds);
// The box, in targ's space, around the meshes of the mesh filters on targ and its active descendants;
// it always holds targ's origin (the zero box without any mesh).
engine::Bounds GetLocalMeshBounds(const engine::GameObject& targ);

// Sets the layer of targ and every descendant, inactive ones included; a layer outside 0..31 is first
// logged ("Layer: " + number) and then refused by the engine (engine::ArgumentOutOfRangeError).
void SetLayerRecursively(engine::GameObject& targ, int layer);
void SetTagRecursively(engine::GameObject& targ, const std::string& tag);
// The engine's child lookup by name or "/" path, then the same search under each child in order; null
// when nothing matches.
engine::Transform* FindChildDeep(const engine::Transform& targ, std::string_view name);
// parent and its descendants carrying the tag, parent first and depth first, inactive ones included.
// The answer is one shared list, cleared and refilled by every call (valid until the next one); a null
// parent logs an error and answers it empty.
const std::vector<engine::Transform*>& FindChildrenWithTag(engine::Transform* parent, std::string_view tag);
// Whether `type` is one of target's base types (target itself is not).
bool Is(const engine::TypeInfo& target, const engine::TypeInfo& type);

// Submits targ's meshes for drawing in this frame as if targ stood at the given placement: every submesh
// of the mesh renderers' meshes (with material i for submesh i) on targ and its active descendants, in
// `layer` (-1: each renderer's own) for `camera` (null: every camera), then those of the skinned mesh
// renderers in their own layers for every camera. A null targ throws engine::NullReferenceError; a
// renderer without a mesh, or with fewer materials than submeshes, throws as well.
void Draw(const engine::GameObject* targ, const engine::Transform& transform, engine::Camera* camera, int layer);
void Draw(const engine::GameObject* targ, const engine::Vector3& position, const engine::Quaternion& rotation,
          const engine::Vector3& scale, engine::Camera* camera, int layer);
void Draw(const engine::GameObject* targ, const engine::Matrix4x4& matrix, engine::Camera* camera, int layer);

// The whole triples of a triangle index list, as (triangle number, three indices); trailing indices are
// ignored. FindTriangle answers the number of the first matching triple, or -1.
void ForEachTriangle(const std::vector<int>& triangles, const DTriangleAction& action);
int FindTriangle(const std::vector<int>& triangles, const DTriangleMatch& predicate);

// The byte position of the first otherStr at or after startIndex, or -1; -1 also when startIndex lies
// outside str or fewer characters than otherStr remain after it (an empty str finds nothing).
int SafeIndexOf(std::string_view str, std::string_view otherStr, int startIndex);
bool SafeContains(std::string_view str, std::string_view otherStr, int startIndex);

}  // namespace BraskEngine::Extensions
