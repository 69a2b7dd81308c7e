#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <fmt/core.h>
#include <malloc.h>
#include <unistd.h>

#include "host_support/TestHost.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"
#include "soak/Player.h"
#include "soak/Soak.h"

#ifdef __SANITIZE_ADDRESS__
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {
namespace {

constexpr std::int64_t KIB = 1024;

std::int64_t heapKib() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes()) / KIB;
#else
    const auto heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd) / KIB;
#endif
}

std::int64_t residentKib() {
    std::int64_t pages = 0;
    std::int64_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) / KIB;
}

std::int64_t openFiles() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

/// The software GL driver draws on threads of its own, and keeps each scene that they have drawn, with a hold on every
/// texture that the scene read, until it needs that scene again. How many scenes it keeps depends on how far those
/// threads fall behind this one, so on the machine's load, and a kept scene can hold a whole picture that the game has
/// long released: the heap in use would grow by megabytes at random. Drawn on this thread, each scene is done before
/// the next begins and one is kept, so the heap is what the program keeps. It must be set before the first context.
void drawOnThisThread() {
    setenv("LP_NUM_THREADS", "0", 1);
}

struct Gauge {
    std::string_view name;
    std::function<std::int64_t()> read;
    /// How much it may gain once the run is warm; nothing for one that is only reported.
    std::optional<std::int64_t> slack;
};

/// Runs `round` so many times, each ending at the main menu, and throws if a gauge has crept up. The first fifth of
/// the rounds fills the caches: it meets all the pictures and difficulties that the others do.
Figures repeat(EditionRun& run, Player& player, int rounds, const std::function<void()>& round) {
    const Gauge gauges[] = {{"heap in use, KiB", heapKib, 1024},
                            {"resident, KiB", residentKib, std::nullopt},
                            {"open files", openFiles, 2},
                            {"GPU objects", [&] { return run.machine.gpu.liveObjects(); }, 0}};
    const int warmUp = std::max(rounds / 5, 2);
    const int variety = std::clamp(rounds / 5, 1, jigsaw::BadgeStates::PICTURE_COUNT);
    const auto label = [](const Gauge& gauge, int done) { return fmt::format("{}, after {:3}", gauge.name, done); };

    Figures figures;
    for (int done = 1; done <= rounds; ++done) {
        const int picture = done % variety;
        player.plan = {jigsaw::DIFFICULTIES[picture % jigsaw::DIFFICULTIES.size()].name, picture};
        round();
        run.machine.advance(std::chrono::minutes(1));
        player.pause();
        run.requireNoErrors();
        for (const auto& gauge : gauges) {
            if (done == warmUp || done == rounds) {
                const auto reading = figures[label(gauge, done)] = gauge.read();
                const auto gain = reading - figures[label(gauge, std::min(done, warmUp))];
                require(gain <= gauge.slack.value_or(gain), fmt::format("{}: {} more", label(gauge, done), gain));
            }
        }
    }
    return figures;
}

}  // namespace

Figures runPuzzles(int puzzles, std::uint64_t seed) {
    drawOnThisThread();
    Dice dice(seed);
    EditionRun run("showcase", {}, dice);
    Player player(run, dice);
    return repeat(run, player, puzzles, [&] {
        player.proceedTo("win");
        player.proceedTo("root");
    });
}

Figures runLoads(int loads, std::uint64_t seed) {
    constexpr int MOVES = 5;
    drawOnThisThread();
    Dice dice(seed);
    EditionRun run("picker", {}, dice);
    Player player(run, dice);
    return repeat(run, player, loads, [&] {
        player.proceedTo("game");
        for (int move = 0; move < MOVES; ++move) {
            player.proceed();
        }
        for (const auto* button : {"game_save_icon", "quit_button"}) {
            player.choose(button);
            player.pause();
        }
        require(support::TestHost::modulesLoaded() == 0, "The module is still in the process");
        player.proceedTo("root");
    });
}

}  // namespace soak
