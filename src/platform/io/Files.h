#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace platform {

inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{128} << 20U;

/// Nothing for a file that is missing, unreadable, not a regular file or larger than `maxBytes`.
std::optional<core::Bytes> readFile(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
std::optional<std::string> readTextFile(const std::filesystem::path& path);

/// Creates or replaces the file, and the folders above it. However the write ends, by an error, a kill or a power
/// cut, the file holds either its old contents or all of the new. Throws `std::system_error`.
void writeFileAtomically(const std::filesystem::path& path, core::ByteView contents);

/// The place of `name` below `folder`; nothing for a name that is empty or absolute, has a ".." step or a NUL.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform
