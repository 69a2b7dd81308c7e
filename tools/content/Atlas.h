#pragma once

#include <string>

#include <pugixml.hpp>

#include "content/Studio.h"
#include "platform/io/Pack.h"

namespace content {

/// Draws and packs the parts of an `atlas` element: the picture `name`.png and its texture maps, in name order.
platform::Pack buildAtlas(const Studio& studio, pugi::xml_node atlas, const std::string& name);

}  // namespace content
