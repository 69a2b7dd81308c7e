#pragma once

#include <string>

#include "core/Log.h"
#include "desktop/system/UvProcesses.h"

namespace desktop {

/// Hands the link to "xdg-open". One that does not begin with a scheme, and so could pass for an option or a file,
/// is logged and dropped.
void openLink(const std::string& link, UvProcesses& processes, const core::Log& log);

}  // namespace desktop
