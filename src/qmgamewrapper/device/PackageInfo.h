#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qmgamewrapper {

/// An installed application.
struct PackageInfo {
    /// Reads "id<tab>label"; further fields are ignored.
    static PackageInfo parseFromTabbedRow(std::string_view row);

    std::string packageId;
    std::optional<std::string> label;
};

}  // namespace qmgamewrapper
