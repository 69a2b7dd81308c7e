/*
 * Puts a shipped animated picture into an easy puzzle, joins some pieces and checks that the drawn
 * picture changes between two screenshots. The fixture registers the packs before the test begins
 * the puzzle, and both looks run on the same machine.
 */
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/io/Pack.h"
#include "puzzle_support/TestPuzzle.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using support::TestPuzzle;

/// In the upper two thirds of the window, where the tray never reaches.
int countChangedPixels(const core::Image& before, const core::Image& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.pixels().size() * 2 / 3; ++i) {
        changed += before.pixels()[i] != after.pixels()[i] ? 1 : 0;
    }
    return changed;
}

/// The parameter is the number of an animated picture.
class Showcase : public testing::TestWithParam<int> {
protected:
    Showcase() {
        const std::filesystem::path packs = PACKS_FOLDER;
        auto scene = platform::Pack::load(packs / fmt::format("scenes/{}.pak", GetParam()));
        // The puzzle asks for the scene of its own level, so the picture's scene is entered a
        // second time under that name. Its bytes are copied before push_back can move the entries
        // that find points into.
        scene.entries.push_back(
            {fmt::format("scene{}.xml", TestPuzzle::LEVEL), *scene.find(fmt::format("scene{}.xml", GetParam()))});
        puzzle.assets.registerPack(platform::Pack::load(packs / "shared.pak"));
        puzzle.assets.registerPack(std::move(scene));
    }

    core::Image lookAfter(core::Duration time) {
        puzzle.machine.runFor(time);
        return puzzle.machine.screenshot();
    }

    TestPuzzle puzzle;
};

TEST_P(Showcase, ThePictureLivesAcrossThePiecesOfAPuzzleInPlay) {
    constexpr int STORY = 1;
    puzzle.begin("easy");
    puzzle.waitForInput();
    puzzle.solve(18);
    // By now the snaps' stars have gone out.
    const auto before = lookAfter(1100ms);
    if (GetParam() == STORY) {
        // Picture 1 gets one more joined piece between the two looks; the others must change with
        // time alone.
        puzzle.solve(1);
    }
    EXPECT_GT(countChangedPixels(before, lookAfter(1100ms)), 5000);
    EXPECT_THAT(puzzle.machine.log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Animated, Showcase, testing::Values(1, 3, 7, 9, 10, 18));

}  // namespace
}  // namespace jigsaw
