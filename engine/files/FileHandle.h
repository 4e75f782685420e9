#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace engine {

// An open operating-system file descriptor, closed when the handle goes. The calls answer the error of
// the system call (empty on success) and retry on interruption; partial reads and writes are continued.
class FileHandle {
public:
    // `flags` are the open flags (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, ...); files created get the
    // permissions 0666 less the process's umask. Check the handle, then Error(), after opening.
    FileHandle(const std::filesystem::path& path, int flags);
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const { return _descriptor >= 0; }
    const std::error_code& Error() const { return _error; }

    std::error_code WriteAll(std::span<const uint8_t> bytes);
    std::error_code ReadToEnd(std::vector<uint8_t>& bytes);
    // Flushes the file's data and metadata to the storage device.
    std::error_code Sync();
    // Closes now, answering what the close reported (a delayed write error shows here).
    std::error_code Close();

private:
    int _descriptor = -1;
    std::error_code _error;
};

}  // namespace engine
