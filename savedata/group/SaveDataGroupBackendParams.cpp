/*
 * Works out which backend a set of backend parameters stands for. Parameters that use the default
 * ask the installed source, or the facade when there is none, each time their backend is
 * requested, and cache the answer in a mutable field, so even const values change. Clearing the
 * default flag freezes the cached answer.
 */
#include "savedata/group/SaveDataGroup.h"

#include "savedata/facade/SaveDataFacade.h"

#include "framework/startup/RunStatics.h"

namespace BraskEngine::SaveData {

namespace {

using BackendParams = SaveDataGroup::BackendParams;

// A function-local static is built on first use, so static initialisers elsewhere can call this in
// any order.
BackendParams::DDefaultBackendSource& DefaultBackendSource() {
    static BackendParams::DDefaultBackendSource source;
    return source;
}

void ResetDefaultBackendSource() { DefaultBackendSource() = {}; }

[[maybe_unused]] const bool RESET_REGISTERED = (RunStatics::Register(&ResetDefaultBackendSource), true);

}  // namespace

BackendParams BackendParams::DefaultBackend(bool isPrefixKeys) { return {nullptr, true, isPrefixKeys}; }

BackendParams BackendParams::NonDefaultBackend(std::shared_ptr<ISaveDataBackend> backend, bool isPrefixKeys) {
    return {std::move(backend), false, isPrefixKeys};
}

void BackendParams::InstallDefaultBackendSource(DDefaultBackendSource source) {
    DefaultBackendSource() = std::move(source);
}

std::shared_ptr<ISaveDataBackend> BackendParams::CurrentDefaultBackend() {
    const DDefaultBackendSource& source = DefaultBackendSource();
    return source ? source() : SaveDataFacade::_pDefaultBackend();
}

void BackendParams::Resolve() const {
    if (_useDefaultBackend) _backend = CurrentDefaultBackend();
}

// The reference is to the cached field, which a later resolve may overwrite; copy the pointer to
// keep a backend.
const std::shared_ptr<ISaveDataBackend>& BackendParams::_pBackend() const {
    Resolve();
    return _backend;
}

void BackendParams::_pBackend(std::shared_ptr<ISaveDataBackend> backend) {
    _backend = std::move(backend);
    _useDefaultBackend = false;
}

void BackendParams::_pUseDefaultBackend(bool useDefaultBackend) {
    _useDefaultBackend = useDefaultBackend;
    Resolve();
}

void BackendParams::SetDefaultBackend() const { Resolve(); }

void BackendParams::SetToNonDefaultBackend() { _useDefaultBackend = false; }

// Does not resolve: parameters whose default was never resolved give a copy without a backend, so
// call SetDefaultBackend first.
BackendParams BackendParams::ToNonDefaultBackend() const {
    BackendParams copy = *this;
    copy._useDefaultBackend = false;
    return copy;
}

// Copies resolve, so that the parameters compared keep the default backend they resolved last.
bool BackendParams::Equals(const BackendParams& a, const BackendParams& b) {
    const BackendParams left = a;
    const BackendParams right = b;
    // DEFAULT_GROUP equals NonDefaultBackend(current default, true), but not DEFAULT_GLOBAL, whose
    // prefix flag is false.
    return left._pBackend() == right._pBackend() && left._isPrefixKeys == right._isPrefixKeys;
}

std::string BackendParams::ToString() const {
    if (_useDefaultBackend) return "default";
    return _backend ? _backend->_pSaveDataBackendId() : "null";
}

}  // namespace BraskEngine::SaveData
