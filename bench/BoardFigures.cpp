#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/core.h>

#include "bench/frame/Figure.h"
#include "bench/frame/Usage.h"
#include "core/Serialisation.h"
#include "jigsaw/menusystem/scripting/PictureFit.h"
#include "jigsaw/state/GameVars.h"
#include "platform/io/Files.h"
#include "puzzle_support/TestPuzzle.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto SETTLING_TIME = 1s;
constexpr auto STILL_TIME = 20s;
constexpr auto DRAG_TIME = 6s;
/// Between two steps of the pointer: faster than the frames, so that every frame has something to draw.
constexpr auto STEP_TIME = 8ms;
constexpr double STEP_PIXELS = 3;
/// Where the loose piece lies, from the screen's centre: on the board, clear of the rest.
constexpr core::Point LOOSE_PIECE{-40, -60};

support::PuzzleScreen screenOf(core::Size window) {
    const jigsaw::PictureFit fit(window, true);
    return {"landscape", window, fit.picture, static_cast<int>(fit.traySize)};
}

/// The real program on an expert board of 200 pieces, with all of them but one joined in their places, and the music
/// off.
class NearlyFullBoard {
public:
    explicit NearlyFullBoard(core::Size window)
        : _screen(screenOf(window)), _display(core::Size{window.width + 100, window.height + 100}) {
        const core::Bytes record = startPuzzle();
        _game.reset();
        writeSavedGame(nearlySolved(record));
        launch();
        _menus->choose("load_button");
        _game->waitUntilStill(SETTLING_TIME);
    }

    /// Holds the loose piece and moves it to and fro; gives the CPU of the whole process per frame and the frames a
    /// second.
    std::pair<Milliseconds, double> drag() {
        const core::Point finger = _loosePiece;
        _game->press(finger);
        // A still board runs few frames, which the first rate told after the press may count.
        std::ignore = _game->waitForOutput(" fps");
        const std::size_t outputBefore = _game->output().size();
        const auto cpuBefore = cpuTimeOf(_game->process().id());
        const core::SystemClock sinceStart;
        wiggle(finger);
        const auto cpu = cpuTimeOf(_game->process().id()) - cpuBefore;
        const Milliseconds wallTime = sinceStart.now();
        _game->release(finger);
        const double framesASecond = medianFps(_game->output().substr(outputBefore));
        const double frames = framesASecond * wallTime.count() / 1000;
        return {std::chrono::duration_cast<Milliseconds>(cpu) / frames, framesASecond};
    }

    double idleCpuPercent() {
        return cpuPercentOf(_game->process().id(), [] { std::this_thread::sleep_for(STILL_TIME); });
    }

    /// Once the program has settled: what the board holds, not what its making has yet to hand back.
    double residentMebibytes() {
        waitUntilIdle(_game->process().id());
        return residentMebibytesOf(_game->process().id());
    }

private:
    void launch() {
        _game.emplace(_display, support::GameOptions{.storageFolder = _storage.path(),
                                                     .size = _screen.window,
                                                     .environment = {{"SDL_AUDIODRIVER", "dummy"}}});
        _menus.emplace(*_game, support::editionFolder("desktop"));
        _menus->waitForMainMenu();
        _game->waitUntilStill(SETTLING_TIME);
    }

    /// Starts an expert puzzle, and gives its first saved record.
    core::Bytes startPuzzle() {
        launch();
        _menus->choose("music_on_button");
        _menus->choose("play_button");
        _menus->choose("expert_button");
        _menus->choose(_menus->firstThumbnail());
        const bool saved = support::eventually([&] {
            _game->click({10, 10});
            return support::eventually([&] { return !savedGame().isNull(); }, 1500ms);
        });
        if (!saved) {
            throw std::runtime_error("The puzzle is never saved");
        }
        return savedGame().asBytes();
    }

    /// Also finds where the loose piece shows in the window.
    core::Bytes nearlySolved(const core::Bytes& record) {
        support::TestPuzzle mirror(_screen);
        mirror.machine.log.stopRecording();
        mirror.resume(record);
        mirror.waitForInput();
        const core::Bytes nearly = mirror.inTwoGroups(LOOSE_PIECE);
        mirror.resume(nearly);
        mirror.waitForInput();
        _loosePiece = mirror.toWindow({mirror.piece(0).x, mirror.piece(0).y});
        return nearly;
    }

    [[nodiscard]] std::filesystem::path storeFile() const {
        return _storage.path() / "stores" / (std::string(jigsaw::GameVars::STORE_NAME) + ".cbor");
    }

    [[nodiscard]] core::Value savedGame() const {
        const auto file = platform::readFile(storeFile());
        return file ? core::parseCbor(*file).value_or(core::Value()).member(jigsaw::keys::SAVED_GAME) : core::Value();
    }

    void writeSavedGame(core::Bytes record) const {
        auto store = core::parseCbor(platform::readFile(storeFile()).value()).value().asMap();
        store[std::string(jigsaw::keys::SAVED_GAME)] = std::move(record);
        store[std::string(jigsaw::keys::MUSIC)] = false;
        platform::writeFileAtomically(storeFile(), core::toCbor(store));
    }

    void wiggle(core::Point finger) {
        const auto origin = _game->window().area.topLeft() + finger;
        std::vector<std::string> steps;
        const auto count = static_cast<int>(DRAG_TIME / STEP_TIME);
        for (int step = 0; step < count; ++step) {
            // Around a circle, so that the piece crosses the joined ones all the time.
            const double angle = step * STEP_PIXELS / 40.0;
            steps.insert(steps.end(), {"mousemove", fmt::format("{}", std::lround(origin.x + 40 * std::sin(angle))),
                                       fmt::format("{}", std::lround(origin.y + 40 * (1 - std::cos(angle)))), "sleep",
                                       fmt::format("{:.3f}", std::chrono::duration<double>(STEP_TIME).count())});
        }
        _display.xdotool(steps);
    }

    /// The median of the rates that the game tells once a second, since the first may still count frames from before.
    static double medianFps(const std::string& output) {
        const std::regex line(R"((\d+) fps)");
        std::vector<double> rates;
        for (auto match = std::sregex_iterator(output.begin(), output.end(), line); match != std::sregex_iterator();
             ++match) {
            rates.push_back(std::stod((*match)[1]));
        }
        if (rates.empty()) {
            throw std::runtime_error("The game told no frame rate");
        }
        std::ranges::sort(rates);
        return rates[rates.size() / 2];
    }

    support::PuzzleScreen _screen;
    core::Point _loosePiece;
    support::TemporaryFolder _storage;
    support::VirtualDisplay _display;
    std::optional<support::RunningGame> _game;
    std::optional<support::MenuDriver> _menus;
};

struct BoardUse {
    double residentMebibytes = 0;
    double stillCpuPercent = 0;
    Milliseconds cpuPerFrame{};
    double framesASecond = 0;
};

/// One program for each size, for all of its figures.
BoardUse measureOnce(core::Size window) {
    static std::map<std::pair<double, double>, BoardUse> measured;
    const auto key = std::pair(window.width, window.height);
    if (!measured.contains(key)) {
        NearlyFullBoard board(window);
        BoardUse use{.residentMebibytes = board.residentMebibytes(), .stillCpuPercent = board.idleCpuPercent()};
        std::tie(use.cpuPerFrame, use.framesASecond) = board.drag();
        measured[key] = use;
    }
    return measured[key];
}

constexpr core::Size SMALL{1280, 750};
constexpr core::Size LARGE{2560, 1440};

const Figure DRAG_SMALL("CPU per frame while dragging over a nearly full board at 1280 x 750", 6, "ms",
                        [] { return measureOnce(SMALL).cpuPerFrame.count(); });
const Figure DRAG_SMALL_RATE("Time between those frames (16.7 is 60 a second)", 16.7, "ms",
                             [] { return 1000 / measureOnce(SMALL).framesASecond; });
const Figure DRAG_LARGE("CPU per frame while dragging over a nearly full board at 2560 x 1440", 10, "ms",
                        [] { return measureOnce(LARGE).cpuPerFrame.count(); });
const Figure DRAG_LARGE_RATE("Time between those frames at 2560 x 1440 (16.7 is 60 a second)", 16.7, "ms",
                             [] { return 1000 / measureOnce(LARGE).framesASecond; });
const Figure STILL_BOARD("CPU on a still board over 20 s", 0.1, "%", [] { return measureOnce(SMALL).stillCpuPercent; });
const Figure BOARD_MEMORY("Resident memory with a nearly full board at 1280 x 750", 150, "MiB",
                          [] { return measureOnce(SMALL).residentMebibytes; });
const Figure LARGE_BOARD_MEMORY("Resident memory with a nearly full board at 2560 x 1440", 150, "MiB",
                                [] { return measureOnce(LARGE).residentMebibytes; });

}  // namespace
}  // namespace bench
