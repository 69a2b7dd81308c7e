#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/TextKind.h"

namespace platform {

/// A document, or why there is none.
struct XmlReading {
    std::unique_ptr<pugi::xml_document> document;
    /// Such as "the scene holds more than 262144 bytes", or "not well-formed XML: ... at byte 12".
    std::string fault;
};

/// A document unless `text` holds more than its kind may, or is no well-formed UTF-8 XML.
XmlReading readXml(std::string_view text, const core::TextKind& kind);
/// The same document, or null.
std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, const core::TextKind& kind);

/// An attribute's text, which lives as long as the document.
std::string_view textOf(pugi::xml_node element, const char* attribute, std::string_view fallback = {});
/// For layout: the number that the attribute begins with, kept within a range that any screen can handle.
double numberOf(pugi::xml_node element, const char* attribute, double fallback = 0);
/// 0xRRGGBB, from a decimal number or a hexadecimal one with "0x".
std::uint32_t colourOf(pugi::xml_node element, const char* attribute, std::uint32_t fallback = 0);

}  // namespace platform
