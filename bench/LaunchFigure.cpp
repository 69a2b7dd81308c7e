#include <algorithm>
#include <array>
#include <stdexcept>
#include <thread>

#include "bench/frame/Figure.h"
#include "system_support/RunningGame.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

/// From the start of the process to the table's first frame in the window, whose middle is black until then.
double secondsToMainMenu() {
    const support::VirtualDisplay display;
    const core::SystemClock sinceLaunch;
    support::RunningGame game(display, {.trace = false, .environment = {{"SDL_AUDIODRIVER", "dummy"}}});
    const auto middle = game.window().area.centre();
    while ((display.capture({middle.x, middle.y, 1, 1}).pixel(0, 0) & 0xFFFFFFU) == 0) {
        if (sinceLaunch.now() > support::PATIENCE) {
            throw std::runtime_error("The main menu does not show");
        }
        std::this_thread::sleep_for(2ms);
    }
    return std::chrono::duration<double>(sinceLaunch.now()).count();
}

/// On the wall clock, so the median of a few launches. The host's wait begins once the window is open and its first
/// phases have run, so the time to open the window comes on top of it.
const Figure LAUNCH("Launch to the main menu, with the host's wait of 1 s", 1.5, "s", [] {
    std::array<double, 5> times{};
    std::ranges::generate(times, secondsToMainMenu);
    std::ranges::sort(times);
    return times[times.size() / 2];
});

}  // namespace
}  // namespace bench
