/*
 * Shows a timed animation over a plain background that fills the stage. `show` puts up the
 * background at once, loads the animation, and starts the timer when `play` has placed it. The
 * resize listener, the load and the timer all sit in `_pending`, so `remove` can call off the
 * whole sequence at any stage of it.
 */
#include "qmgamewrapper/loading/Splash.h"

#include "core/Numbers.h"
#include "platform/display/Screen.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

namespace {

std::uint32_t backgroundColour(const ALSettings& settings) {
    constexpr std::uint32_t RGB_MASK = 0xFFFFFF;
    const double colour = core::parseInteger(settings.getSetting(keys::SPLASH_COLOUR).value_or("")).value_or(0);
    // Only the low 24 bits count: an integer of -1 becomes 0xFFFFFFFF and then 0xFFFFFF. A missing
    // or unreadable setting gives 0, black.
    return static_cast<std::uint32_t>(core::toInt32(colour)) & RGB_MASK;
}

}  // namespace

Splash::Splash(core::EventLoop& loop, platform::Stage& stage, const platform::ScreenLoader& screens,
               const FileStorage& files, const ALSettings& settings)
    : _loop(loop),
      _stage(stage),
      _screens(screens),
      _files(files),
      _backgroundColour(backgroundColour(settings)),
      _holder(std::make_shared<platform::Container>()),
      _background(_holder->add<platform::Shape>()) {
    _holder->name = "splash";
}

void Splash::show(const std::function<void()>& onComplete) {
    remove();
    layOut();
    _stage.addChild(_holder);
    _pending += _stage.resized.connect([this] { layOut(); });

    const auto finish = [this, onComplete] {
        // Comes before `onComplete`, so that a splash shown again from there is not taken away.
        remove();
        onComplete();
    };
    _pending += _screens.load(
        {_files.packaged(SPLASH_URL)},
        [this, finish](std::shared_ptr<platform::Screen> animation) {
            play(std::move(animation));
            // Counted from the end of loading, so a slow load does not shorten the animation.
            _pending += _loop.after(SPLASH_DURATION, finish);
        },
        [finish](const std::string&) { finish(); });
}

void Splash::remove() {
    _pending.clear();
    _holder->removeFromParent();
    if (const auto animation = std::exchange(_animation, nullptr)) {
        animation->stopAnimation();
        animation->removeFromParent();
    }
}

void Splash::play(std::shared_ptr<platform::Screen> animation) {
    _animation = std::move(animation);
    layOut();
    _holder->addChild(_animation);
}

void Splash::layOut() {
    // Runs with and without an animation, and again on each resize. On a 1024 x 768 stage an 800 x
    // 600 animation goes to (512 - 400, 384 - 300) = (112, 84).
    const auto area = core::Rect::ofSize(_stage.size());
    _background->clear();
    _background->draw(platform::Box{.rect = area, .fill = platform::Colour{_backgroundColour}});
    if (_animation) {
        _animation->setPosition(area.centre() - core::Rect::ofSize(_animation->nominalSize()).centre());
    }
}

}  // namespace qmgamewrapper
