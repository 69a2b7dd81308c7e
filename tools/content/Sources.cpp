/*
 * Reads source files whole and converts between XML text and trees; a file that cannot be read or
 * parsed throws an exception naming its path.
 */
#include "content/Sources.h"

#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/io/Files.h"

namespace content {

core::Bytes readSource(const std::filesystem::path& path) {
    auto bytes = platform::readFile(path);
    if (!bytes) {
        throw std::runtime_error(fmt::format("Cannot read {}", path.string()));
    }
    return std::move(*bytes);
}

pugi::xml_document readXmlSource(const std::filesystem::path& path) {
    const auto bytes = readSource(path);
    pugi::xml_document document;
    // The parser works on its own copy of the buffer, so the document stays valid after the bytes
    // are gone.
    if (const auto result = document.load_buffer(bytes.data(), bytes.size()); !result) {
        throw std::runtime_error(fmt::format("{}, byte {}: {}", path.string(), result.offset, result.description()));
    }
    return document;
}

std::string toXmlText(pugi::xml_node node) {
    std::ostringstream text;
    // Raw format adds no indentation or line breaks.
    node.print(text, "", pugi::format_raw);
    return text.str();
}

}  // namespace content
