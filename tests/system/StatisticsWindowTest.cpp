/*
 * Finds the engine's debug window on the virtual display by its title, recognises its content by a
 * few pixel colours, clicks inside it and then ends the process through the game's own window.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/Text.h"
#include "system_support/StillScene.h"

namespace support {
namespace {

// Only the lowest eight bits count: the background 0xFF111321 gives 0x21 and the clicked spot's
// 0xFFFF0000 gives 0x00, so neither passes for text.
bool isBrightText(core::Pixel pixel) {
    return (pixel & 0xFFU) > 0xA0;
}

TEST(StatisticsWindow, IsARealSecondWindowWhoseButtonWorks) {
    const VirtualDisplay display;
    StillScene engine(display, "developer");
    const auto window = display.window("[ZenthEngine] Debug Window");
    EXPECT_EQ(display.windows().size(), 2U);
    EXPECT_EQ(window.area.size(), (core::Size{600, 400}));
    EXPECT_TRUE(eventually([&] {
        const auto picture = display.capture(window.area);
        return picture.pixel(60, 315) == 0xFFFF0000 && picture.pixel(590, 390) == 0xFF111321 &&
               std::ranges::any_of(picture.pixels(), isBrightText);
    }));

    // No packaging tool comes with the project.
    display.xdotool({"mousemove", "--window", std::to_string(window.id), "60", "315", "click", "1"});
    EXPECT_TRUE(
        eventually([&] { return core::contains(engine.process().output(), "Packaging could not be started"); }));

    display.close(display.window("Jigsaw"));
    EXPECT_EQ(engine.process().waitForExit(), 0) << engine.process().output();
}

}  // namespace
}  // namespace support
