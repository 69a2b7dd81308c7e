#include "platform/display/Fonts.h"

#include <algorithm>
#include <array>

namespace platform {

TextAlign textAlignNamed(std::string_view name) {
    return name == "center" ? TextAlign::Centre : name == "right" ? TextAlign::Right : TextAlign::Left;
}

std::string_view installedFamily(std::string_view font) {
    struct Alias {
        std::string_view font;
        std::string_view family;
    };
    static constexpr auto ALIASES = std::to_array<Alias>({
        {HOST_FONT, "Vollkorn Black"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"_sans", "Liberation Sans"},
    });
    const auto* alias = std::ranges::find(ALIASES, font, &Alias::font);
    return alias == ALIASES.end() ? font : alias->family;
}

}  // namespace platform
