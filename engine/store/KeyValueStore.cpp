#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path folder) : _folder(std::move(folder)), _file(_folder / FILE_NAME) {
    Load();
}

void KeyValueStore::Load() {
    if (!FileSystem::Exists(_file)) return;
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(_file);
    if (!bytes) {
        KeepDamagedFileAside("it could not be read");
        return;
    }
    KeyValueStoreFile::Decoded decoded = KeyValueStoreFile::Decode(*bytes);
    if (!decoded.entries) {
        KeepDamagedFileAside(decoded.problem);
        return;
    }
    _entries = std::move(*decoded.entries);
}

void KeyValueStore::KeepDamagedFileAside(std::string_view problem) {
    std::filesystem::path aside = _file;
    aside += ".damaged";
    for (int number = 1; FileSystem::Exists(aside); ++number) {
        aside = _file;
        aside += ".damaged-" + std::to_string(number);
    }
    const std::string kept =
        FileSystem::MoveFile(_file, aside, false) ? "kept aside as " + Quoted(aside) : "could not be kept aside";
    Log::Error("[KeyValueStore] The store file " + Quoted(_file) + " is damaged (" + std::string(problem) + "); " +
               kept + "; starting empty");
}

template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const { return Get(key, defaultValue); }

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void KeyValueStore::Set(std::string_view key, KeyValueStoreFile::Value value) {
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
    if (found != _entries.end()) _entries.erase(found);
}

void KeyValueStore::DeleteAll() { _entries.clear(); }

bool KeyValueStore::Save() {
    const bool written = (FileSystem::DirectoryExists(_folder) || FileSystem::CreateDirectories(_folder)) &&
                         FileSystem::WriteFileAtomically(_file, KeyValueStoreFile::Encode(_entries));
    if (!written) Log::Error("[KeyValueStore] Could not save the store file " + Quoted(_file));
    return written;
}

}  // namespace engine
