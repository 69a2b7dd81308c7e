/*
 * Keeps bytes in an anonymous memory file that can be opened by path through the process's own
 * descriptors.
 */
#include "desktop/system/MemoryFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace desktop {
namespace {

bool writeAll(int descriptor, core::ByteView bytes) {
    while (!bytes.empty()) {
        const auto written = write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        // A write may take only part of the bytes, so the rest goes round again.
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

MemoryFile::MemoryFile(const char* name, core::ByteView contents)
    : _descriptor(memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING)) {
    if (_descriptor < 0 || !writeAll(_descriptor, contents)) {
        // Saved first, as `close` may overwrite it.
        const int error = errno;
        close(_descriptor);
        throw std::system_error(error, std::generic_category(), "Cannot make a file in memory");
    }
    // Sealing comes last, because the write seal would refuse the contents too.
    fcntl(_descriptor, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW);
}

MemoryFile::~MemoryFile() {
    // An abandoned file has -1 here and stays open.
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

std::string MemoryFile::path() const {
    return "/proc/self/fd/" + std::to_string(_descriptor);
}

}  // namespace desktop
