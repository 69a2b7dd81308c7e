#pragma once

#include <string>

#include "core/Log.h"
#include "desktop/system/UvProcesses.h"

namespace desktop {

/// Hands the link to "xdg-open" when its scheme is one that the game's links use: the web, mail, and the app stores'
/// own. Any other, and what has no scheme and so could pass for an option or a file, is logged and dropped.
void openLink(const std::string& link, UvProcesses& processes, const core::Log& log);

}  // namespace desktop
