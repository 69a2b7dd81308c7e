#pragma once

#include <functional>
#include <string>

#include "core/Bytes.h"
#include "core/Handle.h"

namespace platform {

/// The game goes on while a dialog is open; cancelling the handle closes it. Where no dialog can open, nothing
/// happens.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    /// Writes `contents` to the file that the user chooses.
    virtual core::Request save(const std::string& suggestedName, core::Bytes contents) = 0;
    /// Calls `onPicked` with the contents of the file that the user chooses, if any.
    virtual core::Request open(std::function<void(const core::Bytes& contents)> onPicked) = 0;
};

}  // namespace platform
