#include <algorithm>
#include <array>
#include <stdexcept>
#include <thread>

#include "bench/frame/Figure.h"
#include "bench/frame/Usage.h"
#include "core/Clock.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto SETTLING_TIME = 1s;
constexpr auto IDLE_TIME = 5s;
constexpr auto WARM_UP_TIME = 30s;
constexpr double STILL_BUDGET = 1;
/// Shows the same bare table on every page, and the board in a puzzle.
constexpr core::Point LEFT_EDGE{4, 375};

/// The real program at 1280 x 750 on software GL, with a sound device and the music off.
class Session {
public:
    Session() {
        _menus.waitForMainMenu();
        _menus.choose("music_on_button");
        _game.waitUntilStill(SETTLING_TIME);
    }

    /// From the main menu to a board of 200 pieces. Gives the time from the tap on the thumbnail to the board's
    /// first frame on the screen.
    Milliseconds openBoard() {
        _menus.choose("play_button");
        _menus.choose("expert_button");
        const auto window = _game.window();
        const core::Point thumbnail = _menus.firstThumbnail();
        const core::Point probe = window.area.topLeft() + LEFT_EDGE;
        const auto look = [&] { return _display.capture({probe.x, probe.y, 1, 1}); };
        const core::Image table = look();
        _game.move(thumbnail);

        const core::SystemClock sinceTap;
        _display.sendClick(window, thumbnail);
        for (; look() == table; std::this_thread::sleep_for(1ms)) {
            if (sinceTap.now() > support::PATIENCE) {
                throw std::runtime_error("The board does not show");
            }
        }
        const Milliseconds taken = sinceTap.now();
        _game.waitUntilStill(SETTLING_TIME);
        return taken;
    }

    [[nodiscard]] double idleCpuPercent() {
        return cpuPercentOf(_game.process().id(), [] { std::this_thread::sleep_for(IDLE_TIME); });
    }

    /// With an empty shader cache, the first menus pay for building the driver's code of every program, once; this
    /// waits for a second that costs less than the budget, or for the warm-up's longest time.
    void waitForWarmUp() {
        const core::SystemClock clock;
        while (clock.now() < WARM_UP_TIME &&
               cpuPercentOf(_game.process().id(), [] { std::this_thread::sleep_for(1s); }) >= STILL_BUDGET) {
        }
    }

private:
    support::VirtualDisplay _display;
    /// The driver keeps its compiled shaders from one run to the next, as it does for a player.
    support::RunningGame _game{
        _display,
        {.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"MESA_SHADER_CACHE_DIR", BUILD_FOLDER "/shader-cache"}}}};
    support::MenuDriver _menus{_game, support::editionFolder("desktop")};
};

const Figure STILL_MENU("CPU on a still menu", STILL_BUDGET, "%", [] {
    Session session;
    session.waitForWarmUp();
    return session.idleCpuPercent();
});

}  // namespace
}  // namespace bench
