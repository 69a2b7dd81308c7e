#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace platform {

inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{128} << 20U;

enum class Links { Follow, Refuse };

/// Nothing when there is no file at `path`. Throws `std::system_error` for one that cannot be read whole: opening,
/// sizing or reading it fails, or it is no regular file, or is larger than `maxBytes`, or is a link that is refused.
std::optional<core::Bytes> readFileIfAny(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES,
                                         Links links = Links::Follow);
/// Nothing for a file that is missing, unreadable, not a regular file or larger than `maxBytes`.
std::optional<core::Bytes> readFile(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
std::optional<std::string> readTextFile(const std::filesystem::path& path);

/// Creates or replaces the file, and the folders above it. However the write ends, by an error, a kill or a power
/// cut, the file holds either its old contents or all of the new. Throws `std::system_error`.
void writeFileAtomically(const std::filesystem::path& path, core::ByteView contents);

/// The place of `name` below `folder`; nothing for a name that is empty or absolute, has a ".." step or a NUL.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder, std::string_view name);
/// True when `path`, with every link on its way followed, is `folder` or lies below it; a link to nothing yet at its
/// end counts where it leads. The part of `path` that does not exist yet is taken as it is written. For folders whose
/// contents others may have placed there.
bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace platform
