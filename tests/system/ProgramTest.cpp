/*
 * Tests the program as its user and the window manager meet it: its window's size, shape and
 * title, what it draws, how it takes signals, focus and Escape, and how it fails. Each test has a
 * virtual display of its own and watches the game from outside, by its output, pictures and exit
 * code. Most wait for a line of output or a picture before they act, since the game starts up
 * alongside them.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "core/Text.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;
using testing::HasSubstr;

constexpr std::string_view MAIN_MENU = "main_menu";

// Counts the distinct pixel values. A blank window or one with plain shapes has few; painted
// artwork has more than a thousand.
bool showsArtwork(const core::Image& picture) {
    constexpr std::size_t MANY_COLOURS = 1000;
    return std::set(picture.pixels().begin(), picture.pixels().end()).size() > MANY_COLOURS;
}

TEST(Program, IsQuietAndExitsWithZeroWhenItsWindowIsClosed) {
    const VirtualDisplay display;
    // With the trace off there is no output to wait for, so the start is recognised by the
    // picture, and anything written at all fails the last check.
    RunningGame game(display, {.trace = false});
    ASSERT_TRUE(game.waitForPicture(showsArtwork));
    EXPECT_EQ(game.window().title, "Jigsaw");
    EXPECT_EQ(game.window().area.size(), (core::Size{1280, 750}));
    EXPECT_EQ(game.closeWindow(), 0);
    EXPECT_EQ(game.output(), "");
}

TEST(Program, QuitsInOrderOnSigtermAtAnyStageOfItsStartUp) {
    const VirtualDisplay display;
    for (const bool inMenu : {false, true}) {
        RunningGame game(display, {.size = core::Size{900, 500}});
        EXPECT_EQ(game.window().area.size(), (core::Size{900, 500}));
        // In the first round the wait is skipped and the signal comes as soon as the window is
        // there; in the second the game has reached its menu.
        ASSERT_TRUE(!inMenu || game.waitForOutput(MAIN_MENU));
        EXPECT_EQ(game.kill(SIGTERM), 0) << game.output();
    }
}

TEST(Program, RedrawsAStillPictureThatWasUncoveredOrResized) {
    const VirtualDisplay display;
    RunningGame game(display);
    ASSERT_TRUE(game.waitForPicture(showsArtwork));
    // The picture must be at rest before it is taken, since isMenu compares every pixel.
    const auto menu = game.waitUntilStill();
    const auto isMenu = [&](const core::Image& picture) { return picture == menu; };

    const auto id = std::to_string(game.window().id);
    // Hiding and showing the window loses what was on it while the game has nothing new to draw.
    // --sync waits for each step, so the two can't run into one.
    display.xdotool({"windowunmap", "--sync", id, "windowmap", "--sync", id});
    EXPECT_TRUE(game.waitForPicture(isMenu));

    game.resize({1600, 1000});
    // This point is 10 pixels from the new corner and outside the former 1280x750, so it shows
    // that the drawing fills the grown window. Opaque black, 0xFF000000, does not pass.
    EXPECT_TRUE(game.waitForPicture([](const core::Image& picture) { return picture.pixel(1590, 990) > 0xFF000000; }));
    game.resize({1280, 750});
    EXPECT_TRUE(game.waitForPicture(isMenu));
}

TEST(Program, PausesWithoutTheFocusAndTakesEscapeAsTheBackKey) {
    const VirtualDisplay display;
    RunningGame game(display);
    ASSERT_TRUE(game.waitForOutput(MAIN_MENU));
    game.setFocused(false);
    ASSERT_TRUE(game.waitForOutput("qmwGamePausing"));
    game.setFocused(true);
    ASSERT_TRUE(game.waitForOutput("qmwGameResumed"));
    game.pressKey("Escape");
    EXPECT_EQ(game.process().waitForExit(), 0);
}

TEST(Program, ShrinksItsWindowToFitTheScreen) {
    // The portrait edition is 600x1024, too tall for a screen of 900.
    const VirtualDisplay display({1366, 900});
    RunningGame game(display, {.applicationFolder = editionFolder("portrait")});
    const auto area = game.window().area;
    EXPECT_LT(area.height, 900);
    // The width has to shrink along with the height: 600/1024 is about 0.586, so a window 850 high
    // would be about 498 wide. The tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(area.width / area.height, 600.0 / 1024, 0.01);
}

TEST(Program, AsksTheWindowManagerToKeepTheEditionsShapeUnlessStartedAtASize) {
    const VirtualDisplay display;
    const struct {
        std::string_view edition;
        std::optional<core::Size> size;
        core::Size minimum;
        std::optional<double> shape;
    } cases[] = {
        {"desktop", std::nullopt, {800, 470}, 1024.0 / 600},
        {"portrait", std::nullopt, {375, 640}, 600.0 / 1024},
        {"desktop", core::Size{900, 700}, {800, 470}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        RunningGame game(display, {.applicationFolder = editionFolder(c.edition), .size = c.size});
        const auto hints = display.sizeHints(game.window());
        EXPECT_EQ(hints.minimum, c.minimum);
        // Both sides are optional: they match when neither has a shape, as for the game started at
        // 900x700, or when the two ratios are equal.
        EXPECT_EQ(hints.shape ? std::optional(hints.shape->width / hints.shape->height) : std::nullopt, c.shape);
    }
}

TEST(Program, GoesOnWhenAFurtherWindowIsClosed) {
    const VirtualDisplay display;
    RunningGame game(display, {.applicationFolder = editionFolder("developer")});
    ASSERT_TRUE(eventually([&] { return display.windows().size() > 1; }));
    const auto windows = display.windows();
    // The window closed here must not be the game's own, which still has to reach the main menu
    // and be closed below with exit code 0.
    display.close(windows.back());
    ASSERT_TRUE(eventually([&] { return display.windows().size() < windows.size(); }));
    EXPECT_TRUE(game.waitForOutput(MAIN_MENU));
    EXPECT_EQ(game.closeWindow(), 0) << game.output();
}

TEST(Program, ShowsThatItsGameCannotStartUntilItsWindowIsClosed) {
    const VirtualDisplay display;
    const TemporaryFolder edition;
    // Builds a desktop edition that differs only in its game.ini. That file is not linked, because
    // writing to it through a link would change the real edition.
    for (const auto& entry : std::filesystem::directory_iterator(editionFolder("desktop"))) {
        if (entry.path().filename() != "game.ini") {
            std::filesystem::create_symlink(entry.path(), edition / entry.path().filename());
        }
    }
    edition.write("game.ini", "orientation = landscape\n");
    RunningGame game(display, {.applicationFolder = edition.path(), .trace = false});
    ASSERT_TRUE(game.waitForOutput("The game cannot start: ")) << game.output();
    // The one line, in light letters across the middle of the dark window.
    const auto picture = game.waitUntilStill();
    // Looks at the middle fifth of the height, rows 300 to 449 of 750. A pixel is light when its
    // red, green and blue are each at least 128, which the mask tests by their top bits; 0x336699
    // fails by its red.
    int light = 0;
    for (int y = picture.height() * 2 / 5; y < picture.height() * 3 / 5; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            light += (picture.pixel(x, y) & 0x808080U) == 0x808080U ? 1 : 0;
        }
    }
    EXPECT_GT(light, 500);
    // The message must stay readable: the program does not exit by itself but waits for its window
    // to be closed.
    EXPECT_TRUE(game.process().running());
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
    const VirtualDisplay display;
    const TemporaryFolder folders;
    // Writes the description into a folder of its own and gives that folder, not the file, as the
    // edition.
    const auto edition = [&](const char* name, std::string_view description) {
        return folders.write(std::filesystem::path(name) / "application.xml", description).parent_path();
    };
    const struct {
        GameOptions options;
        const char* message;
    } cases[] = {
        {{.applicationFolder = folders / "none"}, "none/application.xml is missing"},
        {{.applicationFolder = edition("cut", "<application><id>")}, "is malformed"},
        {{.applicationFolder = edition("other", "<other/>")}, "is malformed"},
        {{.applicationFolder = edition("huge",
                                       "<application><initialWindow><width>1e9</width><height>9</height>"
                                       "</initialWindow></application>")},
         "is malformed"},
        {{.environment = {{"SDL_VIDEODRIVER", "dummy"}}}, "OpenGL ES"},
        // The GL library leaks when it finds no driver.
        {{.environment = {{"LIBGL_DRIVERS_PATH", "/absent"}, {"ASAN_OPTIONS", "detect_leaks=0"}}}, "OpenGL ES"},
        {{.environment = {{"SDL_VIDEODRIVER", std::nullopt},
                          {"DISPLAY", std::nullopt},
                          {"XDG_RUNTIME_DIR", std::nullopt}}},
         "there is no display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        RunningGame game(display, c.options);
        // Nothing closes the game here; it has to give up by itself.
        EXPECT_EQ(game.process().waitForExit(), 1);
        // A broken driver has its own say first.
        auto lines = core::split(core::trim(game.output()), '\n');
        std::erase_if(lines, [](const auto& line) {
            return line.empty() || line.starts_with("libGL") || line.starts_with("libEGL");
        });
        // After the driver's lines are dropped exactly one must remain, so a second message of the
        // program's own fails as surely as a missing one.
        EXPECT_THAT(lines, testing::ElementsAre(HasSubstr(c.message)));
    }
}

}  // namespace
