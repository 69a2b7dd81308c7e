#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Handle.h"

namespace platform {

/// The arguments reach the program as they are: no shell is involved.
struct ProcessDescription {
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    /// Empty for the current one.
    std::filesystem::path workingDirectory;
};

/// Each may be empty. The last call is either `onExit` or `onFailure`.
struct ProcessCallbacks {
    std::function<void(std::string_view text)> onOutput;
    std::function<void(std::string_view text)> onErrorOutput;
    /// A process that a signal ended gives 128 plus the signal's number.
    std::function<void(int exitCode)> onExit;
    /// The process could not be started.
    std::function<void(const std::string& reason)> onFailure;
};

class Processes {
public:
    virtual ~Processes() = default;

    [[nodiscard]] virtual bool supported() const = 0;
    /// Callbacks come as later events. Cancelling the handle ends the process.
    virtual core::Handle start(const ProcessDescription& process, ProcessCallbacks callbacks) = 0;
};

}  // namespace platform
