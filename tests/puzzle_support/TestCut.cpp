/*
 * Gives tests the grid of a puzzle and a cutting job that is already finished, since its work is
 * done before the job is returned.
 */
#include "puzzle_support/TestCut.h"

#include "jigsaw/pieces/Assets.h"

namespace support {

jigsaw::JigsawSlicer makeGrid(const CutOrder& order) {
    return jigsaw::JigsawSlicer(order.recipe());
}

std::shared_ptr<jigsaw::LiveSlicerJob> cut(const CutOrder& order, const TestPlatform& machine) {
    auto job = std::make_shared<jigsaw::LiveSlicerJob>(
        order.recipe(), order.picture, jigsaw::Assets(machine.images()).plug(), machine.clock, machine.log);
    job->doWork();
    return job;
}

}  // namespace support
