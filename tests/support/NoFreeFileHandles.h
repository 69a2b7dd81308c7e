#pragma once

#include <sys/resource.h>
#include <unistd.h>

namespace support {

/// While it lives, every file that the process opens fails to open, as where it has used up its handles.
class NoFreeFileHandles {
public:
    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &_saved);
        // The lowest free number: with the limit there, no file can get a number.
        const int lowest = dup(STDERR_FILENO);
        close(lowest);
        const rlimit exhausted{static_cast<rlim_t>(lowest), _saved.rlim_max};
        setrlimit(RLIMIT_NOFILE, &exhausted);
    }
    NoFreeFileHandles(const NoFreeFileHandles&) = delete;
    NoFreeFileHandles& operator=(const NoFreeFileHandles&) = delete;
    ~NoFreeFileHandles() { setrlimit(RLIMIT_NOFILE, &_saved); }

private:
    rlimit _saved{};
};

}  // namespace support
