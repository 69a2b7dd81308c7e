/*
 * Finds the file to read for a name, preferring a copy in application storage over the packaged
 * file, and writes such copies. Reading and writing both go through `placeOfCopy`, so they agree
 * on where a copy lies and which names are refused.
 */
#include "qmgamewrapper/assets/FileStorage.h"

#include <stdexcept>

#include "core/Text.h"
#include "platform/io/Files.h"

namespace qmgamewrapper {

std::string FileStorage::getFilePath(std::string_view name) const {
    const auto copy = downloaded(name);
    return copy ? std::filesystem::absolute(*copy).string() : std::string(name);
}

std::optional<std::filesystem::path> FileStorage::downloaded(std::string_view name) const {
    const auto copy = placeOfCopy(name);
    std::error_code unreadable;
    // The error code keeps a failing file query from throwing; it then counts as no copy, as does
    // a refused name.
    return copy && std::filesystem::is_regular_file(*copy, unreadable) ? copy : std::nullopt;
}

std::vector<std::filesystem::path> FileStorage::places(std::string_view name) const {
    std::vector<std::filesystem::path> found;
    if (auto copy = downloaded(name)) {
        found.push_back(std::filesystem::absolute(*copy));
    }
    found.push_back(packaged(name));
    return found;
}

void FileStorage::storeFile(std::string_view name, core::ByteView bytes) const {
    const auto copy = placeOfCopy(name);
    if (!copy) {
        throw std::invalid_argument("Not a name inside application storage: " + std::string(name));
    }
    platform::writeFileAtomically(*copy, bytes);
}

std::optional<std::filesystem::path> FileStorage::placeOfCopy(std::string_view name) const {
    // Only the first separator of each sort is replaced: "a/b/c.pak" becomes "a_b/c.pak", which
    // still lies in a subfolder.
    const auto place =
        platform::resolveInside(_folders.storage, core::replaceFirst(core::replaceFirst(name, "/", "_"), "\\", "_"));
    // A link that others have put there may lead anywhere, and is taken only where it stays inside.
    return place && platform::staysInside(_folders.storage, *place) ? place : std::nullopt;
}

}  // namespace qmgamewrapper
