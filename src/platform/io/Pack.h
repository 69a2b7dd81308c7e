#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

namespace platform {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An ordered list of named files, stored as a ZIP archive.
struct Pack {
    static constexpr std::string_view EXTENSION = ".pak";
    static constexpr std::size_t MAX_ENTRIES = 4096;
    static constexpr std::size_t MAX_UNPACKED_BYTES = std::size_t{128} << 20U;

    struct Entry {
        std::string name;
        core::Bytes data;
    };

    /// Throws `PackError` for an archive that is damaged or unreasonably large.
    static Pack parse(core::ByteView archive);
    /// The same for a file, which may also be missing; the error names it.
    static Pack load(const std::filesystem::path& path);

    /// The same entries always give the same bytes.
    [[nodiscard]] core::Bytes serialise() const;
    /// Null when there is no such entry.
    [[nodiscard]] const core::Bytes* find(std::string_view name) const;

    std::vector<Entry> entries;
};

}  // namespace platform
