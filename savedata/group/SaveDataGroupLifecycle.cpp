#include "savedata/group/SaveDataGroup.h"

#include "savedata/backend/OnMainThread.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace BraskEngine::SaveData {

SaveDataGroup::SaveDataGroup(std::string groupId, const BackendParams& backendParams,
                             std::span<const BackendParams> backendHistory)
    : SaveDataGroup(std::move(groupId)) {
    if (backendHistory.empty()) {
        SetBackendNow(backendParams);
        return;
    }
    SetBackendsLater(backendHistory);
    SetBackendLater(backendParams);
    CheckSetNextBackend();
}

// ---- Backend changes ----------------------------------------------------------------------------

void SaveDataGroup::SetBackend(const BackendParams& backendParams) {
    // A migration under way keeps its change open: a new change waits for it, so that the migration
    // keeps writing into the backend it began on.
    if (_isLoading || _isChanging || !_backendParamsQueue.empty()) {
        SetBackendLater(backendParams);
    } else {
        SetBackendNow(backendParams);
    }
}

void SaveDataGroup::SetBackendLater(const BackendParams& backendParams) {
    if (!_backendParamsQueue.empty() && BackendParams::Equals(_backendParamsQueue.front(), backendParams)) return;
    BeginLoadJob();
    _backendParamsQueue.push_back(backendParams);
}

void SaveDataGroup::SetBackendsLater(std::span<const BackendParams> backendParamsList) {
    for (const BackendParams& backendParams : backendParamsList) SetBackendLater(backendParams);
}

void SaveDataGroup::CheckSetNextBackend() {
    while (!_isLoading && !_isChanging && !_backendParamsQueue.empty()) {
        const BackendParams next = _backendParamsQueue.front();
        _backendParamsQueue.pop_front();
        SetBackendNow(next);
        EndLoadJob();  // the job begun when `next` was queued
    }
}

// While the new backend loads, the group goes on on the backend it has (when it has one): what is written
// meanwhile is never lost to a load that fails, and migrates with the rest when the load succeeds.
void SaveDataGroup::SetBackendNow(const BackendParams& backendParams) {
    _failedBackendParams.reset();  // a later change replaces one that failed, also one back to where it stays
    if (BackendParams::Equals(backendParams, _backendParams)) return;
    BeginLoadJob();
    BackendChange change{backendParams, _backendParams, _keyList, BackendParams::NULL_PARAMS};
    if (const std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend()) {
        change._oldParams = BackendParams::NonDefaultBackend(backend, _isPrefixKeys());
    }
    _isChanging = true;
    _isChangeLoadPending = static_cast<bool>(change._oldParams._pBackend());
    _writtenDuringChangeLoad.clear();
    if (!_isChangeLoadPending) MoveOnto(backendParams);
    LoadThrough(backendParams,
                DOnLoadSaveResult([this, change](bool success) { OnSetBackendLoadResult(change, success); }), true);
}

// The old backend gets the list it holds keys of before the group moves away.
void SaveDataGroup::MoveOnto(const BackendParams& params) {
    WriteKeyList();
    _backendParams = params;
}

void SaveDataGroup::OnSetBackendLoadResult(const BackendChange& change, bool success) {
    _isChangeLoadPending = false;
    if (!success) {
        engine::Log::Error(_logTag + "SetBackend.OnLoadResult: False");
        FailBackendChange(change);
        return;
    }
    // The old key list as it stands now, writes made during the load included.
    const KeyListPtr oldKeyList =
        change._oldParams._pBackend() && change._previousKeyList
            ? std::make_shared<KeyList>(*this, change._previousKeyList.get(), KeyList::DOnChanged())
            : nullptr;
    const bool migrate =
        _pBackend() && CountKeys() == 0 && oldKeyList && oldKeyList->GetKeyCount(change._oldParams) > 0;
    if (!migrate) {
        CopyWrittenDuringChangeLoad(change._oldParams);
        FinishBackendChange();
        return;
    }
    MigrateFrom(oldKeyList, change._oldParams,
                DOnLoadSaveResult([this, change](bool migrated) { OnSetBackendMigrateResult(change, migrated); }));
}

// The new backend held data of its own: the values written while it loaded follow the group there.
void SaveDataGroup::CopyWrittenDuringChangeLoad(const BackendParams& oldParams) {
    const std::vector<std::pair<std::string, EValueType>> written = std::exchange(_writtenDuringChangeLoad, {});
    if (written.empty() || !oldParams._pBackend() || !_pBackend()) return;
    const auto writtenList = std::make_shared<KeyList>(*this, KeyList::DOnChanged());
    for (const auto& [key, valueType] : written) writtenList->CreateKeyData(key, valueType, oldParams);
    CopyFrom(writtenList, oldParams);
}

void SaveDataGroup::NoteWrittenDuringChangeLoad(std::string_view key, EValueType valueType) {
    for (auto& [writtenKey, writtenType] : _writtenDuringChangeLoad) {
        if (writtenKey == key) {
            writtenType = valueType;
            return;
        }
    }
    _writtenDuringChangeLoad.emplace_back(std::string(key), valueType);
}

void SaveDataGroup::OnSetBackendMigrateResult(const BackendChange& change, bool success) {
    if (success) {
        FinishBackendChange();
        return;
    }
    engine::Log::Error(_logTag + "SetBackend.OnMigrateResult: False");
    if (_isMigrationCopySaved) {
        // The new backend has saved the copy: it holds the data now, whatever became of the old one.
        FinishBackendChange();
        return;
    }
    // Nothing was saved: the copy goes again from the new backend, which stays as empty as it was.
    DeleteAllFromBackend(_keyList.get(), _backendParams);
    FailBackendChange(change);
}

void SaveDataGroup::FinishBackendChange() {
    _isChanging = false;
    CheckSetNextBackend();  // a waiting change begins its own load job first
    EndLoadJob();
}

// The group goes back to the backend and key list it had, so that it stays usable with its data, and
// counts as loaded there; RetryFailedBackendChange tries the change again.
void SaveDataGroup::FailBackendChange(const BackendChange& change) {
    engine::Log::Warning(_logTag + "SetBackend: The change to " + change._target.ToString() + " failed; staying on " +
                         change._previousParams.ToString() + " until it is tried again");
    _isKeyListChanged = false;  // the new backend's list, which is dropped with the change
    std::erase(PendingKeyLists(), this);
    _backendParams = change._previousParams;
    _keyList = change._previousKeyList;  // with what was written while the new backend loaded
    if (!_keyList && _backendParams._pBackend()) InitKeyData();
    _writtenDuringChangeLoad.clear();
    _failedBackendParams = change._target;
    _isChanging = false;
    CheckSetNextBackend();
    EndLoadJob();
}

bool SaveDataGroup::RetryFailedBackendChange() {
    if (!_failedBackendParams) return false;
    const BackendParams target = *_failedBackendParams;
    _failedBackendParams.reset();
    engine::Log::Info(_logTag + "SetBackend: Trying the change to " + target.ToString() + " again");
    SetBackend(target);
    return true;
}

void SaveDataGroup::OnDefaultBackendChanged() {
    if (!_backendParams._pUseDefaultBackend()) return;
    _backendParams.SetToNonDefaultBackend();  // names the old default, resolved last
    SetBackend(BackendParams::DefaultBackend(_isPrefixKeys()));
}

void SaveDataGroup::OnBeginLoadJobs() { _hasLoaded = false; }

void SaveDataGroup::OnEndLoadJobs() {
    _hasLoaded = true;
    _onNextLoaded.RaiseOnce();
    _onLoaded.Raise();
}

// ---- Load and save ------------------------------------------------------------------------------

void SaveDataGroup::Load(DOnLoadSaveResult onResult) { LoadThrough(_backendParams, std::move(onResult), false); }

// A plain load that ends while no change runs starts a change that was asked for meanwhile. A change's
// load that succeeds moves the group onto the loaded backend.
void SaveDataGroup::LoadThrough(const BackendParams& params, DOnLoadSaveResult onResult, bool isChange) {
    // A load that answers at once may move the group, and with it the parameters `params` names.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the backend must outlive its own call
    const std::shared_ptr<ISaveDataBackend> backend = params._pBackend();
    if (!backend) {
        _isLoading = false;
        if (isChange) MoveOnto(params);
        InitKeyData();
        if (onResult) onResult(true);
        if (!isChange) CheckSetNextBackend();
        return;
    }
    _isLoading = true;
    backend->Load(
        OnMainThread(DOnLoadSaveResult([this, params, onResult = std::move(onResult), isChange](bool success) {
                         _isLoading = false;
                         if (success) {
                             if (isChange) MoveOnto(params);
                             InitKeyData();
                         } else {
                             engine::Log::Error(_logTag + "Load.OnResult: False");
                         }
                         if (onResult) onResult(success);
                         if (!isChange) CheckSetNextBackend();
                     }),
                     _life));
}

void SaveDataGroup::Save(DOnLoadSaveResult onResult) {
    const std::shared_ptr<ISaveDataBackend> backend = _pBackend();
    if (!backend) {
        if (onResult) onResult(false);
        _onSaveResult.Raise(false);
        return;
    }
    _onSave.Raise();
    WriteKeyList();
    backend->Save(OnMainThread(DOnLoadSaveResult([this, onResult = std::move(onResult)](bool success) {
                                   if (onResult) onResult(success);
                                   _onSaveResult.Raise(success);
                               }),
                               _life));
}

// ---- Migration ----------------------------------------------------------------------------------

void SaveDataGroup::MigrateFrom(const KeyListPtr& migrateFromKeyList, const BackendParams& migrateFromBackendParams,
                                DOnLoadSaveResult onResult) {
    if (_isMigrating) {
        engine::Log::Error(_logTag + "MigrateFrom: Already migrating");
        if (onResult) onResult(false);
        return;
    }
    BeginMigration();
    _migrateFromKeyList = migrateFromKeyList;
    _migrateFromBackendParams = migrateFromBackendParams;
    _onMigrateResult = std::move(onResult);
    const std::shared_ptr<ISaveDataBackend>& source = migrateFromBackendParams._pBackend();
    if (source->_pIsAccessible()) {
        ContinueMigration();
        return;
    }
    _onMigrationSourceAccessible =
        OnMainThread(ISaveDataBackend::Action([this, source] {
                         if (!_isMigrating || !source->_pIsAccessible()) return;
                         source->Remove_pOnAccessibleStateChanged(_onMigrationSourceAccessible);
                         _onMigrationSourceAccessible = {};
                         ContinueMigration();
                     }),
                     _life);
    source->Add_pOnAccessibleStateChanged(_onMigrationSourceAccessible);
}

void SaveDataGroup::ContinueMigration() {
    CopyFrom(_migrateFromKeyList, _migrateFromBackendParams);
    Save(DOnLoadSaveResult(this, &SaveDataGroup::OnMigrationSaved));
}

// The source's data is deleted only after the new backend has saved the copy.
void SaveDataGroup::OnMigrationSaved(bool success) {
    if (!success) {
        EndMigration(false);
        return;
    }
    _isMigrationCopySaved = true;
    DeleteMigratedFromBackend(*_migrateFromKeyList, _migrateFromBackendParams);
    _migrateFromBackendParams._pBackend()->Save(
        OnMainThread(DOnLoadSaveResult(this, &SaveDataGroup::EndMigration), _life));
}

void SaveDataGroup::BeginMigration() {
    _isMigrating = true;
    _isMigrationCopySaved = false;
}

void SaveDataGroup::EndMigration(bool success) {
    _isMigrating = false;
    _migrateFromKeyList.reset();
    _migrateFromBackendParams = BackendParams::NULL_PARAMS;
    const DOnLoadSaveResult onResult = std::move(_onMigrateResult);
    _onMigrateResult = {};
    if (onResult) onResult(success);
}

void SaveDataGroup::DeleteAllFromBackend(const KeyList* deleteFromKeyList,
                                         const BackendParams& deleteFromBackendParams) {
    const std::shared_ptr<ISaveDataBackend>& backend = deleteFromBackendParams._pBackend();
    if (!backend || deleteFromKeyList == nullptr) return;
    for (const KeyDataPtr& keyData : *deleteFromKeyList) {
        backend->DeleteKey(GetFullKey(keyData->_key, deleteFromBackendParams));
    }
}

// A key leaves the old backend only when the copy wrote it, with its type, into the group's new key list
// (which the new backend has saved): a key the copy could not read (of unknown type, or holding a value
// that is not of its listed type) stays, listed in the old key list, which goes only with the last key.
void SaveDataGroup::DeleteMigratedFromBackend(const KeyList& fromKeyList, const BackendParams& fromParams) {
    const std::shared_ptr<ISaveDataBackend>& backend = fromParams._pBackend();
    if (!backend) return;
    std::vector<KeyDataPtr> kept;
    std::vector<KeyDataPtr> copied;
    for (const KeyDataPtr& keyData : fromKeyList) {
        if (keyData->_key == KEY_LIST_KEY) continue;
        const KeyDataPtr written = _keyList ? _keyList->Find(keyData->_key) : nullptr;
        (written && written->_valueType == keyData->_valueType ? copied : kept).push_back(keyData);
    }
    for (const KeyDataPtr& keyData : fromKeyList) {
        const bool isList = keyData->_key == KEY_LIST_KEY;
        const bool wasCopied = std::find(copied.begin(), copied.end(), keyData) != copied.end();
        if (wasCopied || (isList && kept.empty())) backend->DeleteKey(GetFullKey(keyData->_key, fromParams));
    }
    if (kept.empty()) return;
    engine::Log::Warning(_logTag + "Migration: " + std::to_string(kept.size()) +
                         " keys could not be copied and stay on " + fromParams.ToString());
    const auto keptList = std::make_shared<KeyList>(*this, KeyList::DOnChanged());
    for (const KeyDataPtr& keyData : kept) keptList->CreateKeyData(keyData->_key, keyData->_valueType, fromParams);
    keptList->CreateKeyData(KEY_LIST_KEY, EValueType::STRING, fromParams);
    backend->SetString(GetFullKey(KEY_LIST_KEY, fromParams), keptList->Serialize());
}

}  // namespace BraskEngine::SaveData
