#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/Geometry.h"

namespace desktop {

/// What the desktop reads of an edition's "application.xml"; the settings in it are the host's business.
struct PackageDescription {
    /// Throws `std::runtime_error`, with a message fit for the player.
    static PackageDescription load(const std::filesystem::path& applicationFolder);

    std::string id;
    std::string title;
    core::Size size{1024, 600};
    core::Size minimumSize{1, 1};
    bool resizable = true;
    bool furtherWindows = false;
};

/// Two whole numbers with `separator` between them; nothing unless a window could have that size.
std::optional<core::Size> parseWindowSize(std::string_view text, char separator);

}  // namespace desktop
