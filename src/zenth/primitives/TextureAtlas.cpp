/*
 * Reads a map of named rectangles line by line, then turns their pixel edges into fractions of the
 * picture. A line that starts with '+' names an extra column, one with ':' gives the picture's
 * size, one with '#' is skipped, and the rest are parts. The name index holds positions in the
 * list of parts, not pointers, so it stays right in a copied atlas. A number that cannot be read
 * becomes not-a-number and carries through the arithmetic instead of stopping the reading.
 */
#include "zenth/primitives/TextureAtlas.h"

#include <fmt/core.h>

#include "core/Text.h"
#include "core/TextKind.h"

namespace zenth {
namespace {

using Fields = std::vector<std::string>;

constexpr std::size_t SHORTEST_LINE = 4;

enum Column : std::size_t { NAME, LEFT, TOP, WIDTH, HEIGHT, FIRST_EXTRA };

double integerAt(const Fields& fields, std::size_t index) {
    return index < fields.size() ? core::parseInteger(fields[index]).value_or(core::NOT_A_NUMBER) : core::NOT_A_NUMBER;
}

/// Leaves the edges in pixels, since the map's size may come later in the text.
TextureAtlasPart readPart(const Fields& fields, const Fields& extraColumns) {
    TextureAtlasPart part{.textureName = fields[NAME], .uvL = integerAt(fields, LEFT), .uvT = integerAt(fields, TOP)};
    part.uvR = part.uvL + integerAt(fields, WIDTH);
    part.uvB = part.uvT + integerAt(fields, HEIGHT);
    // Taking the size from the edges means that an unreadable left edge makes the width not a
    // number too. It must happen here, while the edges are still in pixels.
    part.nativeWidth = part.uvR - part.uvL;
    part.nativeHeight = part.uvB - part.uvT;
    // A part gets only the extra columns declared above its line.
    for (std::size_t i = 0; i < extraColumns.size(); ++i) {
        part.extendedFields[extraColumns[i]] = integerAt(fields, FIRST_EXTRA + i);
    }
    return part;
}

// In a picture 256 pixels wide, a left edge of 64 becomes 0.25. Without a size line all four edges
// become not-a-number.
void divideEdges(TextureAtlasPart& part, double width, double height) {
    part.uvL /= width;
    part.uvR /= width;
    part.uvT /= height;
    part.uvB /= height;
}

}  // namespace

double TextureAtlasPart::extendedField(std::string_view column) const {
    const auto found = extendedFields.find(column);
    return found == extendedFields.end() ? core::NOT_A_NUMBER : found->second;
}

std::string TextureAtlasPart::toString() const {
    return fmt::format("TextureAtlasPart: {} {}x{}", textureName, core::formatNumber(nativeWidth),
                       core::formatNumber(nativeHeight));
}

TextureAtlas::TextureAtlas(std::string_view text) {
    if (core::oversizeOf(text, core::texts::TEXTURE_MAP)) {
        return;
    }
    Fields extraColumns;
    Fields size;
    for (const auto& paddedLine : core::split(text, '\n')) {
        const std::string line = core::removeWhitespace(paddedLine);
        if (line.size() < SHORTEST_LINE || line.front() == '#') {
            continue;
        }
        if (line.front() == '+') {
            extraColumns.push_back(line.substr(1));
        } else if (line.front() == ':') {
            // If there are several size lines, the last one counts for all parts.
            size = core::split(line.substr(1), 'x');
        } else {
            _parts.push_back(readPart(core::split(line, ','), extraColumns));
            // When a name occurs twice, lookups find the later part, though both stay in the list.
            _indexByName[_parts.back().textureName] = _parts.size() - 1;
        }
    }
    for (auto& part : _parts) {
        divideEdges(part, integerAt(size, 0), integerAt(size, 1));
    }
}

// The pointer leads into this atlas, so it must not be used after the atlas is disposed,
// reassigned or destroyed.
const TextureAtlasPart* TextureAtlas::getTexture(std::string_view name) const {
    const auto found = _indexByName.find(name);
    return found == _indexByName.end() ? nullptr : &_parts[found->second];
}

TextureAtlas TextureAtlas::within(const core::Rect& area) const {
    TextureAtlas moved = *this;
    for (auto& part : moved._parts) {
        // For an area that starts at 0.5 and is 0.5 wide, edges at 0.5 and 0.75 become 0 and 0.5.
        // Pixel sizes stay as they are.
        part.uvL = (part.uvL - area.x) / area.width;
        part.uvR = (part.uvR - area.x) / area.width;
        part.uvT = (part.uvT - area.y) / area.height;
        part.uvB = (part.uvB - area.y) / area.height;
    }
    return moved;
}

std::string TextureAtlas::toString() const {
    std::string text = fmt::format("TextureAtlas: {} textures", _parts.size());
    for (const auto& part : _parts) {
        text += '\n' + part.toString();
    }
    return text;
}

}  // namespace zenth
