#pragma once

#include <filesystem>
#include <string_view>

namespace support {

/// A new empty folder that is removed with all that it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return _path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

    /// Creates the file, and the folders above it, and gives its path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view contents) const;

private:
    std::filesystem::path _path;
};

}  // namespace support
