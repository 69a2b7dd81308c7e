#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"
#include "platform/display/Container.h"

namespace core {
class Log;
}

namespace platform {

class Fonts;
class ImageCodec;
struct Pack;

/// A container of a loaded screen. It may have states, each of which shows some of its children.
class ScreenPart : public Container {
public:
    [[nodiscard]] const std::vector<std::string>& states() const { return _states; }
    [[nodiscard]] std::size_t state() const { return _state; }
    /// These do nothing for a state that the part lacks.
    void setState(std::size_t index);
    void setState(std::string_view stateName);

private:
    friend class ScreenBuilder;

    struct Appearance {
        std::weak_ptr<DisplayObject> child;
        std::vector<std::string> states;
    };

    std::vector<std::string> _states;
    std::size_t _state = 0;
    std::vector<Appearance> _appearances;
    core::Handles _listeners;
};

/// The root of a loaded screen. Its entrance animations play each time that it is put on a stage.
class Screen final : public ScreenPart {
public:
    [[nodiscard]] core::Size nominalSize() const { return _nominalSize; }
    void stopAnimation() { _animation = {}; }

private:
    friend class ScreenBuilder;

    core::Size _nominalSize;
    core::Tween _animation;
};

class ScreenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most pixels that the pictures of one screen may hold together, 32 MiB decoded: nearly three times the largest
/// shipped screen (the picker's, three million), so that no screen can exhaust memory as its pictures are decoded.
inline constexpr std::size_t MAX_SCREEN_PIXELS = std::size_t{8} << 20U;
/// The most parts of one screen, groups and buttons among them: four times the largest shipped screen (the picker's
/// 38), as a game page may have four times its largest.
inline constexpr std::size_t MAX_SCREEN_PARTS = 160;
/// The most that painting one screen may cost, in areas of the stage, counted by `paintedArea` with the parts of every
/// state at once, each part that fades in as a layer and each shadow at `SHADOW_COST`: twice the largest shipped screen
/// (the picker's 3.9, both its pages counted), which keeps a whole repaint within a frame at 1280 x 750.
inline constexpr double MAX_SCREEN_COVER = 8;

/// Makes screens from packs that hold a "screen.xml" and its pictures; docs/formats.md gives the format.
class ScreenLoader {
public:
    /// `log` hears of each place that gives way to the next. `area` is what the screens are drawn for: the stage's
    /// reference size, over which what painting them costs is judged.
    ScreenLoader(core::EventLoop& loop, const Fonts& fonts, const ImageCodec& images, const core::Log& log,
                 core::Size area)
        : _loop(loop), _fonts(fonts), _images(images), _log(log), _area(area) {}

    /// Throws `ScreenError` for a pack that is no screen, whose pictures hold more than `MAX_SCREEN_PIXELS` (judged
    /// from their headers, before any is decoded), or whose parts pass `MAX_SCREEN_PARTS` or `MAX_SCREEN_COVER`.
    [[nodiscard]] std::shared_ptr<Screen> build(const Pack& pack) const;
    /// Calls one of the two, as a later event, for the first of `places` that gives a screen: a place that does not is
    /// logged with its reason, unless it is the last, whose reason goes to `onError`.
    core::Request load(std::vector<std::filesystem::path> places, std::function<void(std::shared_ptr<Screen>)> onLoaded,
                       std::function<void(const std::string& reason)> onError) const;

private:
    core::EventLoop& _loop;
    const Fonts& _fonts;
    const ImageCodec& _images;
    const core::Log& _log;
    core::Size _area;
};

}  // namespace platform
