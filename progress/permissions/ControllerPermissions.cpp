#include "progress/permissions/ControllerPermissions.h"

#include "progress/save/CurrentSaveSlot.h"
#include "round/services/FeatureUnlocks.h"

#include "framework/startup/SingleInstance.h"

#include "engine/core/Objects.h"

using BraskEngine::ClaimSingleInstance;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;
using GameDefines::eFeature;

ENGINE_REGISTER_TYPE(ControllerPermissions)

void ControllerPermissions::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this,
                             SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX,
                                                              "controller already exists, deleting this duplicate: ")))
        return;
    engine::DontDestroyOnLoad(&GetGameObject());
    SessionStart();
    CurrentSaveSlot::OnCurrentSlotLoaded().Subscribe(&ControllerPermissions::SessionStart);
    FeatureUnlocks::InstallCheck({this, [](eFeature feature) { return ControllerPermissions::CheckPermission(feature); }});
}

void ControllerPermissions::OnRemove() {
    if (_instance.Get() == this) {
        CurrentSaveSlot::OnCurrentSlotLoaded().Unsubscribe(&ControllerPermissions::SessionStart);
        FeatureUnlocks::InstallCheck({});
    }
    ReleaseSingleInstance(_instance, *this);
}

uint64_t ControllerPermissions::Bit(eFeature feature) {
    return uint64_t{1} << (static_cast<unsigned>(feature) & 63U);
}

bool ControllerPermissions::CheckPermission(eFeature feature) {
    if (!_instance) return false;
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
