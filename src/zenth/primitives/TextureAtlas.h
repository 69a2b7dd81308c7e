#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/Numbers.h"

namespace zenth {

/// A named rectangle of a picture. What its map did not give is not a number.
struct TextureAtlasPart {
    /// The value of an extra column; not a number for one that the part lacks.
    [[nodiscard]] double extendedField(std::string_view column) const;
    [[nodiscard]] std::string toString() const;

    std::string textureName;
    double uvL = core::NOT_A_NUMBER;
    double uvR = core::NOT_A_NUMBER;
    double uvT = core::NOT_A_NUMBER;
    double uvB = core::NOT_A_NUMBER;
    /// In the picture's pixels.
    double nativeWidth = core::NOT_A_NUMBER;
    double nativeHeight = core::NOT_A_NUMBER;
    std::map<std::string, double, std::less<>> extendedFields;
};

/// A texture map; docs/engine.md gives the format. Any text can be read; one longer than a texture map may be
/// (`core::texts::TEXTURE_MAP`) is read as no parts, as a damaged one gives none that are of use.
class TextureAtlas {
public:
    TextureAtlas() = default;
    explicit TextureAtlas(std::string_view text);

    /// Null when the map has no such part.
    [[nodiscard]] const TextureAtlasPart* getTexture(std::string_view name) const;
    [[nodiscard]] std::string toString() const;
    /// The same parts on a picture that holds only `area` of this one, given in fractions of it.
    [[nodiscard]] TextureAtlas within(const core::Rect& area) const;
    void dispose() { *this = {}; }

private:
    std::vector<TextureAtlasPart> _parts;
    std::map<std::string, std::size_t, std::less<>> _indexByName;
};

}  // namespace zenth
