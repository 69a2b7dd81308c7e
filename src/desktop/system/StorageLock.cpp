#include "desktop/system/StorageLock.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

StorageLock::StorageLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Close on exec, so that no program that this one starts can hold the folder after it has gone.
    _descriptor = open((folder / FILE_NAME).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (_descriptor < 0 || flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int error = errno;
    close(_descriptor);
    _descriptor = -1;
    if (error == EWOULDBLOCK) {
        throw std::runtime_error("Another copy of the game is already running with the storage folder " +
                                 folder.string());
    }
}

StorageLock::~StorageLock() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

}  // namespace desktop
