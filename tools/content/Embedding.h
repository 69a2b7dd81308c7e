#pragma once

#include <string>
#include <string_view>

#include "platform/io/Pack.h"

namespace content {

/// The C++ source of `builtInFile` in the given namespace, holding the pack's files.
std::string embed(const platform::Pack& pack, std::string_view nameSpace);

}  // namespace content
