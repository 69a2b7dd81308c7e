#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/Geometry.h"
#include "platform/Platform.h"

namespace desktop {

struct DesktopOptions {
    /// Each has a default for when it is empty.
    std::filesystem::path applicationFolder;
    std::filesystem::path storageFolder;
    std::optional<core::Size> windowSize;
    bool trace = false;
};

/// A Linux desktop as the platform. Whatever uses it must be destroyed first.
class DesktopPlatform {
public:
    /// Throws `std::runtime_error`, with a message fit for the player.
    explicit DesktopPlatform(const DesktopOptions& options);
    ~DesktopPlatform();

    [[nodiscard]] const platform::Platform& platform() const;
    /// Runs the main loop and gives the exit code; the message of `Application::fail` is thrown as
    /// `std::runtime_error`.
    int run();

private:
    struct Parts;

    std::unique_ptr<Parts> _parts;
};

}  // namespace desktop
