/*
 * Reads an application folder's "application.xml" into a `PackageDescription`. `load` tells a
 * missing file from a malformed one by its message, and `parse` fills the fields from the
 * "application" element, the window's own from its "initialWindow" child. Both sizes go through
 * `parseWindowSize`, which refuses a side outside 1 to `MAX_WINDOW_SIDE`.
 */
#include "desktop/system/PackageDescription.h"

#include <charconv>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Text.h"
#include "platform/io/Files.h"
#include "platform/io/Xml.h"

namespace desktop {
namespace {

constexpr int MAX_WINDOW_SIDE = 8192;

// The number must take up the whole text: "640" gives 640, while "640px", an empty text, "0" and
// "8193" give nothing.
std::optional<double> parseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    return whole && side >= 1 && side <= MAX_WINDOW_SIDE ? std::optional<double>(side) : std::nullopt;
}

std::string childText(pugi::xml_node parent, const char* name) {
    return std::string(core::trim(parent.child_value(name)));
}

/// Leaves `size` as it is for a blank text, and gives false for a bad one.
bool readSize(std::string_view text, core::Size& size) {
    const auto words = core::splitWords(text);
    // Joined again with one space, so that two words have exactly one separator between them. A
    // width without a height is a single word and is refused; with neither, the size stays as it
    // was.
    const auto parsed = words.empty() ? size : parseWindowSize(core::join(words, " "), ' ');
    size = parsed.value_or(size);
    return parsed.has_value();
}

std::optional<PackageDescription> parse(pugi::xml_node root) {
    const auto window = root.child("initialWindow");
    // Only the exact words "false" and "true" change these two flags from their defaults.
    PackageDescription description{.id = childText(root, "id"),
                                   .title = childText(window, "title"),
                                   .resizable = childText(window, "resizable") != "false",
                                   .furtherWindows = childText(root, "furtherWindows") == "true"};
    if (description.title.empty()) {
        description.title = childText(root, "name");
    }
    // The root is null when there is no "application" element; the reads above then merely gave
    // empty texts.
    const bool sound = root &&
                       readSize(childText(window, "width") + " " + childText(window, "height"), description.size) &&
                       readSize(childText(window, "minSize"), description.minimumSize);
    return sound ? std::optional(description) : std::nullopt;
}

}  // namespace

PackageDescription PackageDescription::load(const std::filesystem::path& applicationFolder) {
    const auto path = applicationFolder / "application.xml";
    const auto text = platform::readTextFile(path);
    if (!text) {
        throw std::runtime_error(fmt::format("The package description {} is missing.", path.string()));
    }
    const auto document = platform::parseXml(*text, core::texts::PACKAGE_DESCRIPTION);
    const auto description = document ? parse(document->child("application")) : std::nullopt;
    if (!description) {
        throw std::runtime_error(fmt::format("The package description {} is malformed.", path.string()));
    }
    return *description;
}

std::optional<core::Size> parseWindowSize(std::string_view text, char separator) {
    const auto sides = core::split(text, separator);
    const auto width = parseSide(sides.front());
    const auto height = parseSide(sides.back());
    // The count matters, since "800" alone has the same front and back and would pass as 800 by
    // 800.
    return sides.size() == 2 && width && height ? std::optional(core::Size{*width, *height}) : std::nullopt;
}

}  // namespace desktop
