#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string_view>

// The features the player has unlocked, one bit per eFeature (bit f for feature f, taken mod 64) in one
// saved 64-bit set. Completing a level grants what its level record unlocks, and the set is rebuilt from
// the map level on the way into the level selection (ControllerCollections). NONE always counts as
// unlocked. Every change is saved at once in the current save slot, and the set is read again each time
// the slot has loaded. While it exists, the controller answers the round's feature-unlock test.
//   if (ControllerPermissions::CheckPermission(GameDefines::eFeature::SHOP)) ...
class ControllerPermissions : public engine::Component {
    ENGINE_TYPE(ControllerPermissions, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerPermissions";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerPermissions - ";
    static constexpr const char* SAVE_KEY_PERMISSIONS = "CP_PERMISSIONS";
    // A fresh profile: only the bit of NONE.
    static constexpr int64_t DEFAULT_FLAGS = 1;
    // Bits 0 to 62.
    static constexpr int64_t ALL_FLAGS = 9223372036854775807;

    static ControllerPermissions* _pInstance() { return _instance.Get(); }

    // True for NONE; otherwise whether the feature's bit is set. False without an instance.
    static bool CheckPermission(GameDefines::eFeature feature);
    // Flips the feature's bit when its test differs from `set`.
    static void SetPermission(GameDefines::eFeature feature, bool set);
    // Flips the feature's bit and saves.
    static void ToggleFlag(GameDefines::eFeature feature);
    // Clears every bit and saves.
    static void ClearAllPermissions();
    static void ClearFlags();
    // Sets bits 0 to 62 and saves.
    static void SetAllPermissions();
    static void Save();
    // Reads the set from the current save slot.
    static void SessionStart();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // The feature's bit: feature mod 64, so that no shift reaches 64.
    static uint64_t Bit(GameDefines::eFeature feature);
    static void SetFlags(int64_t flags);

    inline static engine::Ref<ControllerPermissions> _instance;

    int64_t _flags = DEFAULT_FLAGS;
};
