#pragma once

#include <filesystem>
#include <string_view>

#include "standin/WebMessages.h"

namespace tools {

/// The file that a request's path names below `folder`, as `StandInServices::serveFolder` describes; else status 404.
WebReply serveFile(const std::filesystem::path& folder, std::string_view path, std::string_view address);

}  // namespace tools
