#pragma once

#include <filesystem>

namespace desktop {

/// Keeps every other run of the program out of a storage folder for as long as it lives, so that two runs can never
/// write over each other's progress. The lock goes with the process, however that ends.
class StorageLock {
public:
    /// Creates the folder when it is missing. Throws `std::runtime_error` when another run holds the folder, and
    /// when something other than a regular file (a link, a pipe, a folder) stands in the lock's place, which it
    /// leaves as it is. Where the folder cannot be locked at all (it cannot be written, or its file system has no
    /// locks) there is nothing to keep out, and it goes on without.
    explicit StorageLock(const std::filesystem::path& folder);
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;
    ~StorageLock();

    static constexpr const char* FILE_NAME = ".lock";

private:
    int _descriptor = -1;
};

}  // namespace desktop
