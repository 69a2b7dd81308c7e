#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <pugixml.hpp>

namespace platform {

/// Null unless `text` is well-formed UTF-8 XML.
std::unique_ptr<pugi::xml_document> parseXml(std::string_view text);

/// An attribute's text, which lives as long as the document.
std::string_view textOf(pugi::xml_node element, const char* attribute, std::string_view fallback = {});
/// For layout: the number that the attribute begins with, kept within a range that any screen can handle.
double numberOf(pugi::xml_node element, const char* attribute, double fallback = 0);
/// 0xRRGGBB, from a decimal number or a hexadecimal one with "0x".
std::uint32_t colourOf(pugi::xml_node element, const char* attribute, std::uint32_t fallback = 0);

}  // namespace platform
