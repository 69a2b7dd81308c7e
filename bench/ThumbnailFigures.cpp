#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/frame/Figure.h"
#include "support/TemporaryFolder.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto SETTLING_TIME = 1s;
/// The strip no longer changes when the board has been up this long.
constexpr auto BOARD_SETTLING_TIME = 2s;
/// The tray strip along the window's bottom edge, or most of it: it is some 150 pixels high at 1280 x 750.
constexpr double TRAY_HEIGHT = 140;
/// The pointer reaches the thumbnail in about a fifth of a second, quicker than most hands.
constexpr int GLIDE_STEPS = 10;
constexpr auto GLIDE_STEP_TIME = 20ms;
/// A pixel of a piece's outline, or of the picture within, differs this much from the next one along its row. The
/// strip's wood and the table beneath the menus have only a grain along the rows.
constexpr int EDGE_STEP = 72;
/// A strip that holds the pieces has this share of the settled strip's edges at least, even while it glides in.
constexpr double SHOWN_SHARE = 0.2;

int channelStep(core::Pixel a, core::Pixel b) {
    int sum = 0;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        sum += std::abs(static_cast<int>((a >> shift) & 0xFFU) - static_cast<int>((b >> shift) & 0xFFU));
    }
    return sum;
}

/// The pixels at which a row changes sharply, one flag a pixel.
std::vector<bool> edgesOf(const core::Image& rows) {
    std::vector<bool> edges(rows.pixels().size());
    for (int y = 0; y < rows.height(); ++y) {
        const auto row = rows.row(y);
        for (int x = 0; x + 1 < rows.width(); ++x) {
            edges[y * rows.width() + x] = channelStep(row[x], row[x + 1]) > EDGE_STEP;
        }
    }
    return edges;
}

/// What the screen showed at a moment after the tap.
struct Look {
    Milliseconds at;
    core::Image rows;
};

/// The real program at 1280 x 750 on software GL, from its main menu to the expert level selector.
class ToTheThumbnails {
public:
    /// An empty `shaderCache` starts the driver with nothing compiled.
    explicit ToTheThumbnails(const std::filesystem::path& shaderCache)
        : _game(_display, {.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"MESA_SHADER_CACHE_DIR", shaderCache}}}) {
        _menus.waitForMainMenu();
        _menus.choose("music_on_button");
        _game.waitUntilStill(SETTLING_TIME);
        _menus.choose("play_button");
        _menus.choose("expert_button");
    }

    /// From the release on the first thumbnail to the first frame whose tray holds the pieces.
    Milliseconds openBoard() {
        const auto window = _game.window();
        const core::Rect tray{window.area.x, window.area.bottom() - TRAY_HEIGHT, window.area.width, TRAY_HEIGHT};
        const core::Point thumbnail = _menus.firstThumbnail();
        glideTo(thumbnail);
        const core::Image menu = _display.capture(tray);

        std::vector<Look> looks{{Milliseconds{}, menu}};
        const core::SystemClock sinceTap;
        _display.sendClick(window, thumbnail);
        // Only the settled board tells which look first held the pieces, so each new one is kept until then.
        while (looks.size() < 2 || sinceTap.now() < looks.back().at + BOARD_SETTLING_TIME) {
            if (sinceTap.now() > support::PATIENCE) {
                throw std::runtime_error("The board does not settle");
            }
            core::Image shown = _display.capture(tray);
            if (shown != looks.back().rows) {
                looks.push_back({sinceTap.now(), std::move(shown)});
            }
            std::this_thread::sleep_for(1ms);
        }
        return firstWithPieces(looks, menu, looks.back().rows);
    }

private:
    /// From the button that showed the thumbnails, as a hand moves the pointer rather than setting it down: the program
    /// builds the driver's code only while the pointer rests, and no player taps within a few milliseconds of
    /// reaching for the thumbnail.
    void glideTo(core::Point thumbnail) {
        const core::Point from = _menus.areaOf("expert_button").centre();
        for (int step = 1; step <= GLIDE_STEPS; ++step) {
            _game.move(from + (thumbnail - from) * (1.0 * step / GLIDE_STEPS));
            std::this_thread::sleep_for(GLIDE_STEP_TIME);
        }
    }

    /// The pieces' edges are counted where the menu had none.
    static Milliseconds firstWithPieces(const std::vector<Look>& looks, const core::Image& menu,
                                        const core::Image& settled) {
        const auto menuEdges = edgesOf(menu);
        const auto newEdges = [&](const core::Image& shown) {
            const auto edges = edgesOf(shown);
            std::ptrdiff_t count = 0;
            for (std::size_t i = 0; i < edges.size(); ++i) {
                count += edges[i] && !menuEdges[i] ? 1 : 0;
            }
            return count;
        };
        const auto wanted = static_cast<double>(newEdges(settled)) * SHOWN_SHARE;
        for (const Look& look : looks) {
            if (wanted > 0 && static_cast<double>(newEdges(look.rows)) >= wanted) {
                return look.at;
            }
        }
        throw std::runtime_error("The tray never shows its pieces");
    }

    support::VirtualDisplay _display;
    support::RunningGame _game;
    support::MenuDriver _menus{_game, support::editionFolder("desktop")};
};

/// On the wall clock, so the median of a few first puzzles.
template <typename Cache>
double medianTapToPieces() {
    std::array<double, 5> times{};
    std::ranges::generate(times, [] {
        Cache cache;
        return ToTheThumbnails(cache.path()).openBoard().count();
    });
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// A new folder for every run: the driver compiles every shader that the program asks for.
using EmptyCache = support::TemporaryFolder;

/// The same folder for every run, filled by the first.
struct FullCache {
    [[nodiscard]] static std::filesystem::path path() { return BUILD_FOLDER "/shader-cache"; }
};

const Figure TAP_TO_PIECES_COLD("Thumbnail tap to the first frame of 200 pieces in the tray, no shader cache", 70, "ms",
                                [] { return medianTapToPieces<EmptyCache>(); });

const Figure TAP_TO_PIECES_WARM("Thumbnail tap to the first frame of 200 pieces in the tray, shaders cached", 60, "ms",
                                [] {
                                    FullCache cache;
                                    ToTheThumbnails(cache.path()).openBoard();
                                    return medianTapToPieces<FullCache>();
                                });

}  // namespace
}  // namespace bench
