#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/Image.h"
#include "platform/display/Screen.h"

namespace platform {

/// Turns one pack into one screen, for `ScreenLoader`.
class ScreenBuilder {
public:
    /// `area` is what the screen is drawn for.
    ScreenBuilder(core::EventLoop& loop, const Fonts& fonts, const ImageCodec& images, const Pack& pack,
                  core::Size area)
        : _loop(loop), _fonts(fonts), _images(images), _pack(pack), _area(area) {}

    std::shared_ptr<Screen> build();

private:
    /// How one part fades and slides to its place.
    struct Entrance {
        std::weak_ptr<DisplayObject> part;
        double delayMs = 0;
        double durationMs = 0;
        core::Point place;
        core::Point startOffset;
        double alpha = 1;

        void pose(double elapsedMs) const;
    };

    /// Throws past `MAX_SCREEN_PIXELS`, counting each picture that the screen names once.
    void checkPictures(pugi::xml_node root) const;
    /// Throws past `MAX_SCREEN_COVER`.
    void checkPainting(const Screen& screen) const;
    void fill(ScreenPart& part, pugi::xml_node element, int depth);
    std::shared_ptr<DisplayObject> makePart(pugi::xml_node element, int depth);
    std::shared_ptr<DisplayObject> makeButton(pugi::xml_node element, int depth);
    std::shared_ptr<DisplayObject> makePicture(pugi::xml_node element);
    [[nodiscard]] std::shared_ptr<DisplayObject> makeText(pugi::xml_node element) const;
    void dress(const std::shared_ptr<DisplayObject>& part, pugi::xml_node element);
    void animate(Screen& screen);

    core::EventLoop& _loop;
    const Fonts& _fonts;
    const ImageCodec& _images;
    const Pack& _pack;
    core::Size _area;
    std::size_t _parts = 0;
    std::map<std::string, std::shared_ptr<const core::Image>> _decoded;
    std::vector<Entrance> _entrances;
};

}  // namespace platform
