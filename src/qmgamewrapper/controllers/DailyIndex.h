#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qmgamewrapper {

struct DailyFile {
    /// Relative both to the service's address and to application storage.
    std::string name;
    std::string md5;
    /// In bytes; 0 when the index does not say.
    double size = 0;
};

/// The files that the index lists, less those whose names lead out of application storage or onto the device's id.
/// Nothing for malformed XML.
std::optional<std::vector<DailyFile>> parseDailyIndex(std::string_view xml);

}  // namespace qmgamewrapper
