/*
 * Steers a running game through its menus by clicking parts that it looks up in the edition's
 * texture atlas, or by pressing Escape. The constructor keeps the atlas as text and returns once
 * the main menu is drawn. Both kinds of step pass through changeBy, which compares settled
 * pictures from before and after the act.
 */
#include "system_support/MenuGuide.h"

#include <stdexcept>

#include <fmt/core.h>

#include "platform/io/Pack.h"
#include "zenth/primitives/TextureAtlas.h"

namespace support {
namespace {

/// From the selector's corner, in canvas pixels.
constexpr core::Point INTO_FIRST_THUMBNAIL{50, 35};

}  // namespace

MenuGuide::MenuGuide(RunningGame& game, std::string_view edition) : _game(game) {
    const auto pack = platform::Pack::load(editionFolder(edition) / "jigsaw/menu.pak");
    _atlasMap = core::asText(*pack.find("menuAtlas.map"));
    const auto isDrawn = [](const core::Image& picture) { return (picture.pixel(5, 5) & 0xFFFFFFU) != 0; };
    if (!game.waitForOutput("main_menu") || !game.waitForPicture(isDrawn)) {
        throw std::runtime_error("The main menu does not show. The output:\n" + game.output());
    }
}

core::Point MenuGuide::placeOf(std::string_view part) const {
    const zenth::TextureAtlas atlas(_atlasMap);
    // The first thumbnail has no entry of its own here: it is reached by a fixed offset from the
    // selector's corner, where other parts give their middle.
    const bool thumbnail = part == "thumb_0";
    const auto* found = atlas.getTexture(thumbnail ? "select_level_placeholder" : part);
    if (!found) {
        throw std::invalid_argument(fmt::format("The menus have no {}", part));
    }
    const core::Point corner{found->extendedField("uiX"), found->extendedField("uiY")};
    const core::Point place =
        corner + (thumbnail ? INTO_FIRST_THUMBNAIL : core::Point{found->nativeWidth / 2, found->nativeHeight / 2});

    const auto& canvas = *atlas.getTexture("background");
    const core::Rect window = _game.window().area;
    // Multiplying first keeps the scale exact: 300 on a canvas 600 wide becomes 400 in a window
    // 800 wide.
    return {place.x * window.width / canvas.nativeWidth, place.y * window.height / canvas.nativeHeight};
}

core::Image MenuGuide::choose(std::string_view part) {
    return changeBy([&] { _game.click(placeOf(part)); }, part);
}

core::Image MenuGuide::goBack() {
    return changeBy([this] { _game.pressKey("Escape"); }, "Escape");
}

core::Image MenuGuide::changeBy(const std::function<void()>& act, std::string_view what) {
    const core::Image before = _game.waitUntilStill();
    act();
    // Each try waits for stillness again, so a picture from the middle of a transition does not
    // count as the result.
    if (!eventually([&] { return _game.waitUntilStill() != before; })) {
        throw std::runtime_error(fmt::format("Nothing comes of {}", what));
    }
    return _game.screenshot();
}

}  // namespace support
