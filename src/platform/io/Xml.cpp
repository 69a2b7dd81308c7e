#include "platform/io/Xml.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/Numbers.h"

namespace platform {

XmlReading readXml(std::string_view text, const core::TextKind& kind) {
    if (auto oversize = core::oversizeOf(text, kind)) {
        return {nullptr, std::move(*oversize)};
    }
    auto document = std::make_unique<pugi::xml_document>();
    const auto parsed = document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return {nullptr, fmt::format("not well-formed XML: {} at byte {}", parsed.description(), parsed.offset)};
    }
    return {std::move(document), {}};
}

std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, const core::TextKind& kind) {
    return readXml(text, kind).document;
}

std::string_view textOf(pugi::xml_node element, const char* attribute, std::string_view fallback) {
    const auto found = element.attribute(attribute);
    return found ? found.value() : fallback;
}

double numberOf(pugi::xml_node element, const char* attribute, double fallback) {
    constexpr double LIMIT = 16384;
    return std::clamp(core::parseNumber(textOf(element, attribute)).value_or(fallback), -LIMIT, LIMIT);
}

std::uint32_t colourOf(pugi::xml_node element, const char* attribute, std::uint32_t fallback) {
    const auto number = core::parseInteger(textOf(element, attribute));
    return number ? static_cast<std::uint32_t>(core::toInt32(*number)) & 0xFFFFFFU : fallback;
}

}  // namespace platform
