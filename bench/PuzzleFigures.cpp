#include <algorithm>
#include <stdexcept>
#include <vector>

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
    while (state.KeepRunning()) {
        support::cut({expert.landscape, expert.messUpMagnitude, FITTED_TO_FULL_HD}, machine);
    }
}

/// An expert board with all pieces but the first joined, on which a finger holds a piece and wiggles it.
class NearlySolved : public support::TestPuzzle {
public:
    explicit NearlySolved(std::size_t held) : TestPuzzle(support::DESKTOP_SCREEN, /*drawAtFullSize=*/true) {
        machine.log.stopRecording();
        begin("expert");
        resume(inTwoGroups({-300, -200}));
        waitForInput();
        _finger = {piece(held).x, piece(held).y};
        press(_finger);
        if (table().board().getDraggingGroup() != piece(held).group.get()) {
            throw std::runtime_error("The press missed its piece");
        }
    }

    void wiggle() {
        _reach = -_reach;
        move(_finger + core::Point{_reach, 0});
    }

private:
    core::Point _finger;
    double _reach = 3;
};

void moveBigGroup(benchmark::State& state) {
    NearlySolved board(1);
    while (state.KeepRunning()) {
        board.wiggle();
        board.scene->update();
    }
}

// Software GL draws on all cores, so this is the time that passes rather than the CPU time: the median frame's.
double drawWhileDragging() {
    constexpr int FRAMES = 200;
    NearlySolved board(0);
    const core::SystemClock clock;
    std::vector<core::Duration> times;
    while (times.size() < FRAMES) {
        const core::Duration start = clock.now();
        board.wiggle();
        board.machine.runFrames();
        times.push_back(clock.now() - start);
    }
    std::ranges::sort(times);
    return core::toMilliseconds(times[FRAMES / 2]);
}

const Figure CUT("Cut 200 pieces for 1920 x 1080, with bevel and shadows", 60ms, cutExpertPuzzle);
const Figure MOVE("Drag a 199-piece group and rebuild its meshes", 0.2ms, moveBigGroup);
const Figure FRAME("Frame while dragging the last of 200 pieces at 1280 x 750", 10, "ms", drawWhileDragging);

}  // namespace
}  // namespace bench
