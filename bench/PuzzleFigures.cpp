#include "bench/frame/Figure.h"
#include "puzzle_support/TestPuzzle.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

void cutExpertPuzzle(benchmark::State& state) {
    constexpr core::Size FITTED_TO_FULL_HD{1902, 891.5625};
    const jigsaw::Difficulty& expert = jigsaw::DIFFICULTIES.back();
    support::TestPlatform machine;
    machine.log.stopRecording();
    jigsaw::Random random(support::TEST_SEED);
    while (state.KeepRunning()) {
        support::cut({expert.landscape, expert.messUpMagnitude, FITTED_TO_FULL_HD}, random, machine);
    }
}

/// An expert board on which a finger holds all the pieces but one, and wiggles them.
class BigDrag : public support::TestPuzzle {
public:
    BigDrag() : TestPuzzle(support::DESKTOP_SCREEN, /*drawAtFullSize=*/true) {
        machine.log.stopRecording();
        begin("expert");
        resume(inTwoGroups({-300, -200}));
        waitForInput();
        press(FINGER);
        if (table().board.getDraggingGroup() != piece(1).group.get()) {
            throw std::runtime_error("The press missed the puzzle");
        }
    }

    void wiggle() {
        _reach = -_reach;
        move(FINGER + core::Point{_reach, 0});
    }

private:
    static constexpr core::Point FINGER{300, 100};

    double _reach = 3;
};

void moveBigGroup(benchmark::State& state) {
    BigDrag drag;
    while (state.KeepRunning()) {
        drag.wiggle();
        drag.scene->update();
    }
}

// Software GL draws on all cores, so this is the time that passes rather than the CPU time. The quickest frame is the
// one that other work on the machine disturbed least.
double drawWhileDragging() {
    constexpr int FRAMES = 200;
    BigDrag drag;
    const core::SystemClock clock;
    core::Duration quickest = core::Duration::max();
    for (int frame = 0; frame < FRAMES; ++frame) {
        const core::Duration start = clock.now();
        drag.wiggle();
        drag.machine.runFrames();
        quickest = std::min(quickest, clock.now() - start);
    }
    return core::toMilliseconds(quickest);
}

const Figure CUT("Cut 200 pieces for 1920 x 1080, with bevel and shadows", 60ms, cutExpertPuzzle);
const Figure MOVE("Drag a 199-piece group and rebuild its meshes", 0.2ms, moveBigGroup);
const Figure FRAME("Draw a frame of that drag at 1280 x 750", 10, "ms", drawWhileDragging);

}  // namespace
}  // namespace bench
