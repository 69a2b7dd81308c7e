#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "core/EventLoop.h"

namespace platform {
class Container;
class Screen;
class ScreenLoader;
class Shape;
class Stage;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class FileStorage;

/// The maker's animation, on a plain background, that comes before a game.
class Splash {
public:
    static constexpr auto SPLASH_DURATION = std::chrono::milliseconds(3000);
    static constexpr const char* SPLASH_URL = "qmSplashAnim.dat";

    Splash(core::EventLoop& loop, platform::Stage& stage, const platform::ScreenLoader& screens,
           const FileStorage& files, const ALSettings& settings);
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;
    ~Splash() { remove(); }

    /// Calls `onComplete` once the splash has gone; without an animation to show, that is the next event.
    void show(const std::function<void()>& onComplete);
    /// Takes the splash away without completing it.
    void remove();

private:
    void play(std::shared_ptr<platform::Screen> animation);
    void layOut();

    core::EventLoop& _loop;
    platform::Stage& _stage;
    const platform::ScreenLoader& _screens;
    const FileStorage& _files;
    std::uint32_t _backgroundColour;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::Shape> _background;
    std::shared_ptr<platform::Screen> _animation;
    core::Handles _pending;
};

}  // namespace qmgamewrapper
