#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qmgamewrapper {

// What one daily update may do, each a few times what an edition ships (some seventy files of 12 MB in all, the
// largest 3.5 MB), so that no index can fill the memory, the disk or the file handles.
inline constexpr std::size_t MAX_DAILY_FILES = 256;
inline constexpr std::size_t MAX_DAILY_BYTES = std::size_t{64} << 20U;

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
/// Why an index with these files is refused whole; nothing when it keeps within `MAX_DAILY_FILES` and, by the sizes
/// that it gives, `MAX_DAILY_BYTES`.
std::optional<std::string> refusalOf(const std::vector<DailyFile>& files);

}  // namespace qmgamewrapper
