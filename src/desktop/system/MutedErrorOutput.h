#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

/// Discards the error output while it lives. Libraries that probe for a sound card or a display complain there, at
/// length, about every one that they do not find.
class MutedErrorOutput {
public:
    MutedErrorOutput() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }

    MutedErrorOutput(const MutedErrorOutput&) = delete;
    MutedErrorOutput& operator=(const MutedErrorOutput&) = delete;

    ~MutedErrorOutput() {
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }

private:
    int _saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

}  // namespace desktop
