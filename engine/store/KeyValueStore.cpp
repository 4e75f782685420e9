/*
 * Keeps typed entries in an in-memory map and moves that map to and from disk as one whole file.
 * Construction loads the main file, falls back to the previous one, or starts empty; after that
 * the getters and setters touch only the map until Save encodes it. The flag _isFileSound ties
 * loading to saving: it is set once the main file has decoded or been written, and only then may
 * Save turn that file into the previous one.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

#include <system_error>

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _file(_folder / FILE_NAME), _previousFile(_folder / FILE_NAME) {
    // Appending with += adds text to the file name, giving "devicestore.kv.bak"; the / operator
    // would add a path separator instead.
    _previousFile += PREVIOUS_FILE_SUFFIX;
    Load();
}

// Temporary files are named "<file name>.<anything>.tmp" (FileSystem::WriteFileAtomically and the
// previous file's link); whatever they hold never became the store.
void KeyValueStore::RemoveTemporaryFiles() const {
    // The dot belongs to the prefix. "devicestore.kv.bak.tmp" matches both tests, while
    // "devicestore.kv" and "devicestore.kv.bak" fail the ".tmp" test and stay.
    const std::string prefix = std::string(FILE_NAME) + ".";
    int removed = 0;
    for (const std::filesystem::path& path : FileSystem::ListFiles(_folder)) {
        const std::string name = path.filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp") || !FileSystem::FileExists(path)) continue;
        if (FileSystem::DeleteFile(path)) ++removed;
    }
    if (removed > 0) {
        Log::Info("[KeyValueStore] Removed " + std::to_string(removed) + " temporary files of interrupted saves in " +
                  Quoted(_folder));
    }
}

std::optional<KeyValueStoreFile::Decoded> KeyValueStore::Read(const std::filesystem::path& file) {
    // No result means no file, while a result without entries means a file that is there but
    // unusable. Load depends on the difference: only the second kind is moved aside.
    if (!FileSystem::Exists(file)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(file);
    if (!bytes) return KeyValueStoreFile::Decoded{std::nullopt, "it could not be read"};
    return KeyValueStoreFile::Decode(*bytes);
}

void KeyValueStore::Load() {
    RemoveTemporaryFiles();
    std::optional<KeyValueStoreFile::Decoded> main = Read(_file);
    if (main && main->entries) {
        _entries = std::move(*main->entries);
        _isFileSound = true;
        return;
    }
    std::optional<KeyValueStoreFile::Decoded> previous = Read(_previousFile);
    const bool previousSound = previous && previous->entries;
    if (!main) {
        if (!previousSound) return;  // a first start
        Log::Warning("[KeyValueStore] The store file " + Quoted(_file) +
                     " is missing; starting from the previous file " + Quoted(_previousFile));
        // _isFileSound stays false here, so the next Save writes a new main file and leaves the
        // previous file as it is. Only the Save after that replaces it.
        _entries = std::move(*previous->entries);
        return;
    }
    // Building this text also moves the damaged file, so the move has been tried before any branch
    // below logs its outcome.
    const std::string damaged = "[KeyValueStore] The store file " + Quoted(_file) + " is damaged (" + main->problem +
                                "); " + KeepDamagedFileAside();
    if (!previous) {
        Log::Error(damaged + "; starting empty");
    } else if (!previousSound) {
        Log::Error(damaged + "; the previous file " + Quoted(_previousFile) + " is damaged too (" + previous->problem +
                   "); starting empty");
    } else {
        Log::Error(damaged + "; starting from the previous file " + Quoted(_previousFile));
        _entries = std::move(*previous->entries);
    }
}

std::string KeyValueStore::KeepDamagedFileAside() const {
    std::filesystem::path aside = _file;
    aside += ".damaged";
    // The plain name is tried first. If ".damaged" and ".damaged-1" exist, the loop stops at
    // ".damaged-2".
    for (int number = 1; FileSystem::Exists(aside); ++number) {
        aside = _file;
        aside += ".damaged-" + std::to_string(number);
    }
    return FileSystem::MoveFile(_file, aside, false) ? "kept aside as " + Quoted(aside) : "could not be kept aside";
}

// A second name for the file about to be replaced, given to the previous file in one rename; a copy where
// the file system has no links.
void KeyValueStore::KeepPreviousFile() const {
    // Without the soundness test, a damaged file that could not be moved aside would replace the
    // good previous file.
    if (!_isFileSound || !FileSystem::FileExists(_file)) return;
    std::filesystem::path link = _previousFile;
    link += ".tmp";
    std::error_code error;
    // create_hard_link fails when the name is taken, so a leftover must go first. The next call
    // sets the error anew, so a failure here counts only through its effect there.
    std::filesystem::remove(link, error);
    std::filesystem::create_hard_link(_file, link, error);
    if (error && !FileSystem::CopyFile(_file, link, true)) return;
    if (!FileSystem::MoveFile(link, _previousFile, true)) FileSystem::DeleteFile(link);
}

template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return defaultValue;
    // T is deduced from the default and must match the stored alternative exactly. Nothing is
    // converted: after SetInt of 5, GetFloat still answers its default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const { return Get(key, defaultValue); }

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The view becomes a std::string so that T is the type the variant holds.
    return Get(key, std::string(defaultValue));
}

void KeyValueStore::Set(std::string_view key, KeyValueStoreFile::Value value) {
    // The map's transparent comparison finds a string_view directly; a std::string key is built
    // only for a new entry.
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        found->second = std::move(value);
    } else {
        _entries.emplace(std::string(key), std::move(value));
    }
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) const { return _entries.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _entries.find(key);
    // Erasing through the iterator avoids building a std::string for the key.
    if (found != _entries.end()) _entries.erase(found);
}

void KeyValueStore::DeleteAll() { _entries.clear(); }

bool KeyValueStore::Save() {
    if (_beforeSave) _beforeSave();
    const bool folderReady = FileSystem::DirectoryExists(_folder) || FileSystem::CreateDirectories(_folder);
    // This has to come before the write, because afterwards the main name holds the new contents.
    // It reports no failure: Save goes on even if the previous file could not be kept.
    if (folderReady) KeepPreviousFile();
    const bool written = folderReady && FileSystem::WriteFileAtomically(_file, KeyValueStoreFile::Encode(_entries));
    if (written) {
        _isFileSound = true;
    } else {
        Log::Error("[KeyValueStore] Could not save the store file " + Quoted(_file));
    }
    return written;
}

}  // namespace engine
