#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

// A rotation from Euler angles that is worked out again only when the angles change. The angles are
// compared bit for bit, so the rotation is always exactly the one Quaternion::Euler gives for them.
class CachedTurn {
public:
    const engine::Quaternion& For(const engine::Vector3& angles) {
        const Key key{std::bit_cast<uint32_t>(angles.x), std::bit_cast<uint32_t>(angles.y),
                      std::bit_cast<uint32_t>(angles.z)};
        if (_key != key) {
            _turn = engine::Quaternion::Euler(angles);
            _key = key;
        }
        return _turn;
    }

private:
    using Key = std::array<uint32_t, 3>;
    std::optional<Key> _key;
    engine::Quaternion _turn;
};
