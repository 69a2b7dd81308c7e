#pragma once

#include <filesystem>

#include "content/Studio.h"
#include "platform/io/Pack.h"

namespace content {

/// The files that one source becomes, which its extension decides. See content/README.md.
platform::Pack convert(Studio& studio, const std::filesystem::path& source);

}  // namespace content
