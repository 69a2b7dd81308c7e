#pragma once

#include <filesystem>
#include <string_view>

#include "core/Geometry.h"
#include "zenth/primitives/TextureAtlas.h"

namespace support {

class RunningGame;

/// Works the menus of a running game by the names of their parts, wherever the edition's artwork has put them.
class MenuDriver {
public:
    MenuDriver(RunningGame& game, const std::filesystem::path& applicationFolder);

    /// Throws if it never shows.
    void waitForMainMenu() const;

    /// These are in the window's pixels, over which the menus' canvas is stretched.
    [[nodiscard]] core::Rect areaOf(std::string_view part) const;
    [[nodiscard]] core::Point firstThumbnail() const;
    [[nodiscard]] core::Point fromCanvas(core::Point point) const;

    /// Clicks, and waits until the window has changed and come to rest. Throws if it does not change.
    void choose(core::Point point) const;
    void choose(std::string_view part) const { choose(areaOf(part).centre()); }

private:
    [[nodiscard]] core::Rect canvasAreaOf(std::string_view part) const;

    RunningGame& _game;
    zenth::TextureAtlas _atlas;
};

}  // namespace support
