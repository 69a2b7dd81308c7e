#include "desktop/system/StorageLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

/// What `open` says of a lock's place that is a link, a folder, a socket and the like.
constexpr std::array NOT_A_FILE{ELOOP, EISDIR, ENXIO};

bool isRegularFile(int descriptor) {
    struct stat status{};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

std::runtime_error inTheWay(const std::filesystem::path& path) {
    return std::runtime_error("The storage folder cannot be locked: " + path.string() + " is no regular file");
}

}  // namespace

StorageLock::StorageLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto path = folder / FILE_NAME;
    // No link is followed, and a pipe in the lock's place cannot hold the start up. Close on exec, so that no program
    // that this one starts can hold the folder after it has gone.
    _descriptor = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (_descriptor < 0) {
        if (std::ranges::find(NOT_A_FILE, errno) != NOT_A_FILE.end()) {
            throw inTheWay(path);
        }
        return;
    }
    if (!isRegularFile(_descriptor)) {
        close(std::exchange(_descriptor, -1));
        throw inTheWay(path);
    }
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int error = errno;
    close(std::exchange(_descriptor, -1));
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
