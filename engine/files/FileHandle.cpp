/*
 * Wraps the POSIX calls open, read, write, fsync and close around one owned descriptor, where -1
 * means none. Opening keeps its error in the handle, while the later calls return theirs directly.
 * Ownership moves between handles, so a descriptor is closed by one of them only.
 */
#include "engine/files/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

FileHandle::FileHandle(const std::filesystem::path& path, int flags) {
    do {
        // O_CLOEXEC keeps the descriptor from being inherited by programs the process starts.
        _descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (_descriptor < 0 && errno == EINTR);
    if (_descriptor < 0) _error = LastError();
}

FileHandle::~FileHandle() { Close(); }

// The source is left with -1, so its destructor closes nothing.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _error(other._error) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        _descriptor = std::exchange(other._descriptor, -1);
        _error = other._error;
    }
    return *this;
}

std::error_code FileHandle::WriteAll(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(_descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        // A write may take fewer bytes than offered: after 4 of 10, the next pass offers the
        // remaining 6.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return {};
}

std::error_code FileHandle::ReadToEnd(std::vector<uint8_t>& bytes) {
    constexpr size_t CHUNK = size_t{64} * 1024;
    for (;;) {
        const size_t used = bytes.size();
        // Reading appends after what the vector already holds; the room added here is cut back to
        // the bytes received.
        bytes.resize(used + CHUNK);
        const ssize_t read = ::read(_descriptor, bytes.data() + used, CHUNK);
        if (read < 0) {
            bytes.resize(used);
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.resize(used + static_cast<size_t>(read));
        // Zero bytes read marks the end of the file; a short read just loops again.
        if (read == 0) return {};
    }
}

std::error_code FileHandle::Sync() {
    while (::fsync(_descriptor) != 0) {
        if (errno != EINTR) return LastError();
    }
    return {};
}

std::error_code FileHandle::Close() {
    if (_descriptor < 0) return {};
    const int descriptor = _descriptor;
    _descriptor = -1;
    // No retry on EINTR: the descriptor is released either way.
    return ::close(descriptor) == 0 ? std::error_code() : LastError();
}

}  // namespace engine
