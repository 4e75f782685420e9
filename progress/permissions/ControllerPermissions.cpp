/*
 * Keeps the unlocked features as one bit set in the single instance, which the static methods read
 * and change. Toggles and the clear and set-all calls end in SetFlags, which stores the set and
 * saves it; SessionStart assigns the loaded set directly, so a load writes nothing back.
 */
#include "progress/permissions/ControllerPermissions.h"

#include "progress/save/CurrentSaveSlot.h"
#include "progress/save/SlotBoundController.h"
#include "round/services/FeatureUnlocks.h"

using GameDefines::eFeature;

ENGINE_REGISTER_TYPE(ControllerPermissions)

void ControllerPermissions::OnCreate() {
    // A duplicate stops here, so the check installed by the first instance stays in place.
    if (!SlotBoundController::Claim(_instance, *this, DEBUG_LOG_PREFIX, &ControllerPermissions::SessionStart)) return;
    FeatureUnlocks::InstallCheck(
        {this, [](eFeature feature) { return ControllerPermissions::CheckPermission(feature); }});
}

void ControllerPermissions::OnRemove() {
    if (SlotBoundController::Release(_instance, *this, &ControllerPermissions::SessionStart))
        FeatureUnlocks::InstallCheck({});
}

// The shift is on an unsigned 64-bit one, so bit 63 is valid too: a feature of value 3 gives 8,
// and 64 wraps to bit 0.
uint64_t ControllerPermissions::Bit(eFeature feature) { return uint64_t{1} << (static_cast<unsigned>(feature) & 63U); }

bool ControllerPermissions::CheckPermission(eFeature feature) {
    if (!_instance) return false;
    // Tested before the bits, so NONE stays unlocked even after ClearFlags has cleared bit 0.
    if (feature == eFeature::NONE) return true;
    return (static_cast<uint64_t>(_instance->_flags) & Bit(feature)) != 0;
}

void ControllerPermissions::SetPermission(eFeature feature, bool set) {
    if (!_instance) return;
    if (CheckPermission(feature) != set) ToggleFlag(feature);
}

void ControllerPermissions::ToggleFlag(eFeature feature) {
    if (!_instance) return;
    SetFlags(static_cast<int64_t>(static_cast<uint64_t>(_instance->_flags) ^ Bit(feature)));
}

void ControllerPermissions::ClearAllPermissions() { SetFlags(0); }

void ControllerPermissions::ClearFlags() { SetFlags(0); }

void ControllerPermissions::SetAllPermissions() { SetFlags(ALL_FLAGS); }

void ControllerPermissions::SetFlags(int64_t flags) {
    if (!_instance) return;
    _instance->_flags = flags;
    Save();
}

void ControllerPermissions::Save() {
    if (_instance) CurrentSaveSlot::SetLong(SAVE_KEY_PERMISSIONS, _instance->_flags);
}

void ControllerPermissions::SessionStart() {
    if (_instance) _instance->_flags = CurrentSaveSlot::GetLong(SAVE_KEY_PERMISSIONS, DEFAULT_FLAGS);
}
