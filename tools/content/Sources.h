#pragma once

#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "core/Bytes.h"

namespace content {

/// These throw `std::runtime_error`, naming the file, when it is missing or malformed.
core::Bytes readSource(const std::filesystem::path& path);
pugi::xml_document readXmlSource(const std::filesystem::path& path);

std::string toXmlText(pugi::xml_node node);

}  // namespace content
