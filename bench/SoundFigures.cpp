#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "bench/frame/Figure.h"
#include "bench/frame/Usage.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto SETTLING_TIME = 1s;
/// Longer than the sound device stays open after the last sound.
constexpr auto SOUND_SETTLING_TIME = 10s;
constexpr auto STILL_TIME = 20s;
constexpr double SILENT_BUDGET = 0.05;

/// The real program on a still board of the easy level, with the music and the sounds switched off on the main menu,
/// as a player does; all its threads count.
double stillSilentBoardCpuPercent(const support::Environment& sound) {
    const support::VirtualDisplay display;
    support::RunningGame game(display, {.environment = sound});
    const support::MenuDriver menus(game, support::editionFolder("desktop"));
    menus.waitForMainMenu();
    game.waitUntilStill(SETTLING_TIME);
    menus.choose("music_on_button");
    menus.choose("sounds_on_button");
    menus.choose("play_button");
    menus.choose("easy_button");
    menus.choose(menus.firstThumbnail());
    game.waitUntilStill(SETTLING_TIME);
    std::this_thread::sleep_for(SOUND_SETTLING_TIME);
    return cpuPercentOf(game.process().id(), [] { std::this_thread::sleep_for(STILL_TIME); });
}

/// Where the desktop runs a sound server, the program finds it.
bool soundServerRuns() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::getenv("PULSE_SERVER") ||
           (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native"));
}

const Figure SILENT_BOARD("CPU on a still board over 20 s, music and sounds off", SILENT_BUDGET, "%",
                          [] { return stillSilentBoardCpuPercent({{"SDL_AUDIODRIVER", "dummy"}}); });

const std::optional<Figure> SILENT_BOARD_ON_A_SERVER =
    soundServerRuns()
        ? std::optional<Figure>(std::in_place,
                                "CPU on a still board over 20 s, music and sounds off, on the sound "
                                "server",
                                SILENT_BUDGET, "%",
                                [] { return stillSilentBoardCpuPercent({{"SDL_AUDIODRIVER", "pulseaudio"}}); })
        : std::nullopt;

}  // namespace
}  // namespace bench
