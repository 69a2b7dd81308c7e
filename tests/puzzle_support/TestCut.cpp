#include "puzzle_support/TestCut.h"

#include "jigsaw/pieces/Assets.h"

namespace support {

jigsaw::JigsawSlicer makeGrid(const CutOrder& order, jigsaw::Random& random) {
    jigsaw::JigsawSlicer slicer(random);
    slicer.generateNormalisedGrid(order.counts.columns, order.counts.rows, 0.6, 0.06);
    slicer.messUpGrid(order.jitter);
    return slicer;
}

std::shared_ptr<jigsaw::LiveSlicerJob> cut(const CutOrder& order, jigsaw::Random& random, const TestPlatform& machine) {
    auto job = std::make_shared<jigsaw::LiveSlicerJob>(
        makeGrid(order, random), order.picture, jigsaw::Assets(machine.images()).plug(), machine.clock, machine.log);
    job->doWork();
    return job;
}

}  // namespace support
