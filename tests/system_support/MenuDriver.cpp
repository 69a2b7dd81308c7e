/*
 * Reads where the menus' parts lie from the edition's texture atlas, and turns those canvas places
 * into window pixels for the pointer. The scale comes from the window's present size and the
 * background part, so each call follows a resize. A choice is a click between two waits for a
 * still picture, which tell its effect from movement that was already going on.
 */
#include "system_support/MenuDriver.h"

#include <stdexcept>

#include "platform/io/Pack.h"
#include "system_support/RunningGame.h"

namespace support {

MenuDriver::MenuDriver(RunningGame& game, const std::filesystem::path& applicationFolder)
    : _game(game),
      _atlas(core::asText(*platform::Pack::load(applicationFolder / "jigsaw/menu.pak").find("menuAtlas.map"))) {}

void MenuDriver::waitForMainMenu() const {
    // The mask drops the alpha, which a capture sets even on black pixels.
    const auto isDrawn = [](const core::Image& picture) { return (picture.pixel(5, 5) & 0xFFFFFFU) != 0; };
    if (!_game.waitForOutput("main_menu") || !_game.waitForPicture(isDrawn)) {
        throw std::runtime_error("The main menu does not show:\n" + _game.output());
    }
}

core::Rect MenuDriver::areaOf(std::string_view part) const {
    const auto area = canvasAreaOf(part);
    return core::Rect::between(fromCanvas(area.topLeft()), fromCanvas({area.right(), area.bottom()}));
}

core::Point MenuDriver::firstThumbnail() const {
    constexpr core::Point WELL_INSIDE{40, 30};
    return fromCanvas(canvasAreaOf("select_level_placeholder").topLeft() + WELL_INSIDE);
}

core::Point MenuDriver::fromCanvas(core::Point point) const {
    const auto window = _game.window().area;
    const auto canvas = canvasAreaOf("background");
    // On a canvas 1000 wide in a window 800 wide, x = 500 becomes 400.
    return {point.x * window.width / canvas.width, point.y * window.height / canvas.height};
}

void MenuDriver::choose(core::Point point) const {
    // The pointer goes there first, so that whatever hovering changes is already in the picture
    // that the click is compared with.
    _game.move(point);
    const core::Image before = _game.waitUntilStill();
    _game.click(point);
    if (!_game.waitForPicture([&](const core::Image& shown) { return shown != before; })) {
        throw std::runtime_error("The click changed nothing:\n" + _game.output());
    }
    _game.waitUntilStill();
}

core::Rect MenuDriver::canvasAreaOf(std::string_view part) const {
    const auto* place = _atlas.getTexture(part);
    if (!place) {
        throw std::out_of_range("The menus have no part " + std::string(part));
    }
    return {place->extendedField("uiX"), place->extendedField("uiY"), place->nativeWidth, place->nativeHeight};
}

}  // namespace support
