#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"
#include "platform/Platform.h"

namespace qmgamewrapper {

/// Lets a downloaded copy in application storage take the place of a packaged file. The copy has the file's flat
/// name: its path with the first "/" and the first "\" replaced by "_". No copy is found or written by way of a link
/// that leads out of application storage.
class FileStorage {
public:
    explicit FileStorage(platform::Folders folders) : _folders(std::move(folders)) {}

    [[nodiscard]] const std::filesystem::path& getStorageDirectory() const { return _folders.storage; }
    /// The absolute path of the downloaded copy when there is one, else `name` unchanged.
    [[nodiscard]] std::string getFilePath(std::string_view name) const;
    /// The downloaded copy when there is one, and then the packaged file: where to look, in turn, for content that a
    /// copy may fail to give.
    [[nodiscard]] std::vector<std::filesystem::path> places(std::string_view name) const;
    [[nodiscard]] std::filesystem::path packaged(std::string_view name) const { return _folders.application / name; }
    [[nodiscard]] std::optional<std::filesystem::path> downloaded(std::string_view name) const;

    /// Creates or replaces the copy atomically. Throws when that fails or the name leads out of the folder.
    void storeFile(std::string_view name, core::ByteView bytes) const;

private:
    [[nodiscard]] std::optional<std::filesystem::path> placeOfCopy(std::string_view name) const;

    platform::Folders _folders;
};

}  // namespace qmgamewrapper
