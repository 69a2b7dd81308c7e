#include "content/Atlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>

#include "content/Raster.h"

namespace content {
namespace {

/// Parts sit on a grid of this many map units, which is a whole number of pixels at any scale in quarters. It is
/// also the gap between them.
constexpr int GRID = 4;

int roundUpToGrid(int units) {
    return (units + GRID - 1) / GRID * GRID;
}

struct Sprite {
    core::Image image;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

/// Puts each sprite, the tallest first, at the highest place where it fits. Returns the height used.
int arrange(std::vector<Sprite>& sprites, int width) {
    std::multimap<int, Sprite*, std::greater<>> byHeight;
    for (auto& sprite : sprites) {
        byHeight.emplace(sprite.height, &sprite);
    }
    // One column more, since the last gap may lie beyond the edge.
    std::vector<int> skyline(width / GRID + 1);
    for (const auto& [height, sprite] : byHeight) {
        if (sprite->width > width) {
            throw std::runtime_error("A part is wider than its atlas");
        }
        const int columns = roundUpToGrid(sprite->width) / GRID + 1;
        sprite->y = core::Image::MAX_SIDE;
        for (int column = 0; column + columns <= std::ssize(skyline); ++column) {
            const int top = *std::max_element(skyline.begin() + column, skyline.begin() + column + columns);
            if (top < sprite->y) {
                sprite->x = column * GRID;
                sprite->y = top;
            }
        }
        std::fill_n(skyline.begin() + sprite->x / GRID, columns, sprite->y + roundUpToGrid(height) + GRID);
    }
    return std::ranges::max(skyline) - GRID;
}

/// Repeats the sprite's edge half way across the gap, so that filtering never blends a part with its surroundings.
void paste(const Sprite& sprite, double scale, core::Image& sheet) {
    const auto& image = sprite.image;
    const int bleed = static_cast<int>(GRID * scale / 2);
    const int left = static_cast<int>(sprite.x * scale);
    const int top = static_cast<int>(sprite.y * scale);
    for (int y = -bleed; y < image.height() + bleed; ++y) {
        const auto row = image.row(std::clamp(y, 0, image.height() - 1));
        for (int x = -bleed; x < image.width() + bleed; ++x) {
            if (sheet.contains(left + x, top + y)) {
                sheet.row(top + y)[left + x] = row[std::clamp(x, 0, image.width() - 1)];
            }
        }
    }
}

struct Part {
    pugi::xml_node element;
    std::size_t sprite = 0;
};

/// Parts that look the same share a sprite.
std::vector<Part> drawParts(const Studio& studio, pugi::xml_node atlas, double scale, std::vector<Sprite>& sprites) {
    std::vector<Part> parts;
    for (const auto element : atlas.children("part")) {
        auto image = studio.draw(element, scale);
        const auto twin = std::ranges::find(sprites, image, &Sprite::image);
        parts.push_back({element, static_cast<std::size_t>(twin - sprites.begin())});
        if (twin == sprites.end()) {
            sprites.push_back(
                {std::move(image), element.attribute("width").as_int(), element.attribute("height").as_int()});
        }
    }
    return parts;
}

std::string mapRow(pugi::xml_node part, const Sprite& sprite, bool placed) {
    const auto place = fmt::format(", {}, {}", part.attribute("x").as_int(), part.attribute("y").as_int());
    return fmt::format("{}, {}, {}, {}, {}{}\n", part.attribute("name").value(), sprite.x, sprite.y, sprite.width,
                       sprite.height, placed ? place : "");
}

}  // namespace

platform::Pack buildAtlas(const Studio& studio, pugi::xml_node atlas, const std::string& name) {
    const double scale = atlas.attribute("scale").as_double(1);
    const int width = atlas.attribute("width").as_int();
    if (width <= 0 || width % GRID != 0 || std::fmod(scale * GRID, 1) != 0) {
        throw std::runtime_error("An atlas needs a width that is a multiple of 4, and a scale in quarters");
    }
    std::vector<Sprite> sprites;
    const auto parts = drawParts(studio, atlas, scale, sprites);
    const int height = std::max(arrange(sprites, width), roundUpToGrid(atlas.attribute("height").as_int()));

    core::Image sheet(static_cast<int>(width * scale), static_cast<int>(height * scale));
    for (const auto& sprite : sprites) {
        paste(sprite, scale, sheet);
    }

    // The maps count in units, not pixels; texture coordinates are fractions, so they fit the picture at any scale.
    const bool placed = !atlas.select_node("part/@x").attribute().empty();
    const auto header = fmt::format(":{}x{}\n{}", width, height, placed ? "+uiX\n+uiY\n" : "");
    std::map<std::string, std::string> maps;
    for (const auto& [element, sprite] : parts) {
        const auto map = maps.try_emplace(element.attribute("map").as_string(name.c_str()), header).first;
        map->second += mapRow(element, sprites[sprite], placed);
    }

    platform::Pack pack{{{name + ".png", encodeImage(sheet, ".png")}}};
    for (const auto& [map, text] : maps) {
        pack.entries.push_back({map + ".map", core::toBytes(text)});
    }
    std::ranges::sort(pack.entries, {}, &platform::Pack::Entry::name);
    return pack;
}

}  // namespace content
