#pragma once

#include <string>

#include "core/Bytes.h"

namespace desktop {

/// Bytes for a library that can only open files. Nothing can change them, and they never touch a disk.
class MemoryFile {
public:
    /// Throws `std::system_error`.
    MemoryFile(const char* name, core::ByteView contents);
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile();

    /// A later file may get the same path once this one is gone.
    [[nodiscard]] std::string path() const;
    /// Keeps the file, and so its path, until the process ends.
    void abandon() { _descriptor = -1; }

private:
    int _descriptor;
};

}  // namespace desktop
