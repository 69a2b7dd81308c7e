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

/// Makes screens from packs that hold a "screen.xml" and its pictures; docs/formats.md gives the format.
class ScreenLoader {
public:
    /// `log` hears of each place that gives way to the next.
    ScreenLoader(core::EventLoop& loop, const Fonts& fonts, const ImageCodec& images, const core::Log& log)
        : _loop(loop), _fonts(fonts), _images(images), _log(log) {}

    /// Throws `ScreenError` for a pack that is no screen, or whose pictures hold more than `MAX_SCREEN_PIXELS`; that
    /// is judged from their headers, before any is decoded.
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
};

}  // namespace platform
