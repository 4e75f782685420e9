#include "savedata/group/SaveDataGroup.h"

#include "savedata/backend/OnMainThread.h"

#include "engine/core/Log.h"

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

void SaveDataGroup::SetBackendNow(const BackendParams& backendParams) {
    if (BackendParams::Equals(backendParams, _backendParams)) return;
    _failedBackendParams.reset();  // a later change replaces one that failed
    BeginLoadJob();
    BackendChange change{backendParams, _backendParams, _keyList, BackendParams::NULL_PARAMS, nullptr};
    if (const std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend()) {
        change._oldParams = BackendParams::NonDefaultBackend(backend, _isPrefixKeys());
        change._oldKeyList = std::make_shared<KeyList>(*this, _keyList.get(), KeyList::DOnChanged());
    }
    _isChanging = true;
    _backendParams = backendParams;
    LoadThrough(DOnLoadSaveResult([this, change](bool success) { OnSetBackendLoadResult(change, success); }), true);
}

void SaveDataGroup::OnSetBackendLoadResult(const BackendChange& change, bool success) {
    if (!success) {
        engine::Log::Error(_logTag + "SetBackend.OnLoadResult: False");
        FailBackendChange(change);
        return;
    }
    const bool migrate = _pBackend() && CountKeys() == 0 && change._oldParams._pBackend() &&
                         change._oldKeyList->GetKeyCount(change._oldParams) > 0;
    if (!migrate) {
        FinishBackendChange();
        return;
    }
    MigrateFrom(change._oldKeyList, change._oldParams,
                DOnLoadSaveResult([this, change](bool migrated) { OnSetBackendMigrateResult(change, migrated); }));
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
    _backendParams = change._previousParams;
    _keyList = change._previousKeyList;
    if (_backendParams._pBackend()) InitKeyData();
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

void SaveDataGroup::Load(DOnLoadSaveResult onResult) { LoadThrough(std::move(onResult), false); }

// A plain load that ends while no change runs starts a change that was asked for meanwhile.
void SaveDataGroup::LoadThrough(DOnLoadSaveResult onResult, bool isChange) {
    const std::shared_ptr<ISaveDataBackend> backend = _pBackend();
    if (!backend) {
        _isLoading = false;
        InitKeyData();
        if (onResult) onResult(true);
        if (!isChange) CheckSetNextBackend();
        return;
    }
    _isLoading = true;
    backend->Load(OnMainThread(DOnLoadSaveResult([this, onResult = std::move(onResult), isChange](bool success) {
                                   _isLoading = false;
                                   if (success) {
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
    DeleteAllFromBackend(_migrateFromKeyList.get(), _migrateFromBackendParams);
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

}  // namespace BraskEngine::SaveData
