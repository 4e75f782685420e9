#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <nlohmann/json.hpp>

// The data-file forms of the math types, found by nlohmann::json through argument-dependent lookup:
//   Vector2/3/4   [x, y], [x, y, z], [x, y, z, w]
//   Quaternion    [x, y, z, w]; also read from {"euler": [x, y, z]} (degrees)
//   Rect          [x, y, width, height]
//   Color         [r, g, b, a]; also read from "#RRGGBB" or "#RRGGBBAA" ("#" optional)
//   Bounds        {"center": [x, y, z], "size": [x, y, z]}
//   Keyframe      [time, value, inTangent, outTangent]
//   AnimationCurve {"keys": [key, ...]}
// Reading anything else throws nlohmann::json::exception (type_error, out_of_range).
//   engine::Vector3 p = json.at("position").get<engine::Vector3>();
namespace engine {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Bounds& b);
void from_json(const nlohmann::json& j, Bounds& b);
void to_json(nlohmann::json& j, const Keyframe& k);
void from_json(const nlohmann::json& j, Keyframe& k);
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace engine
