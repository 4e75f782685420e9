#pragma once

#include "engine/store/KeyValueStoreFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device key/value store: typed int, float and string values under byte-string keys, kept in
// memory and written to the file "devicestore.kv" in its folder by Save (KeyValueStoreFile has the
// format). One instance per folder; the constructor loads what the last Save wrote.
//
// - Set and Delete change memory only and are readable at once; nothing reaches the disk before Save,
//   and nothing saves on destruction.
// - Save replaces the file atomically (FileSystem::WriteFileAtomically), creating the folder when it
//   is missing: a crash at any moment leaves the last saved state or the one before, never a torn file.
//   Before it, the file it replaces, when that was sound, becomes the previous file "devicestore.kv.bak"
//   (itself replaced atomically).
// - Opening removes the temporary files that interrupted saves left beside the file.
// - A read of a missing key, or of a key stored with another type, answers the default.
// - A damaged or unreadable file is logged as an error and moved aside to "devicestore.kv.damaged" (or
//   "devicestore.kv.damaged-1", -2, ...: never over an earlier one); the store then starts from the
//   previous file when that is sound (the error names both files), else empty.
// Not thread-safe: the main thread owns it.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "devicestore.kv";
    static constexpr const char* PREVIOUS_FILE_SUFFIX = ".bak";

    explicit KeyValueStore(std::filesystem::path folder);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Answers whether the file was written. The before-save action runs first.
    bool Save();
    // Runs at the start of every Save, so that layers above that keep derived entries (indexes, key lists)
    // write them into the store first.
    void SetBeforeSave(std::function<void()> beforeSave) { _beforeSave = std::move(beforeSave); }

    const std::filesystem::path& FilePath() const { return _file; }
    const std::filesystem::path& PreviousFilePath() const { return _previousFile; }

private:
    void Load();
    void RemoveTemporaryFiles() const;
    // The entries of a file, or what is wrong with it; none when there is no file.
    static std::optional<KeyValueStoreFile::Decoded> Read(const std::filesystem::path& file);
    // Moves the damaged file aside and answers the text that tells where it went.
    std::string KeepDamagedFileAside() const;
    // Makes the sound file about to be replaced the previous file.
    void KeepPreviousFile() const;
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, KeyValueStoreFile::Value value);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::filesystem::path _previousFile;
    KeyValueStoreFile::Entries _entries;
    std::function<void()> _beforeSave;
    // The file on disk is one this store read or wrote whole.
    bool _isFileSound = false;
};

}  // namespace engine
