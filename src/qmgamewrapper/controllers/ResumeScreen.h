#pragma once

#include "platform/display/Container.h"

namespace platform {
class Fonts;
}

namespace qmgamewrapper {

/// The white veil that says "Tap to resume".
class ResumeScreen final : public platform::Container {
public:
    ResumeScreen(const platform::Fonts& fonts, core::Size area);

    /// Stretches the veil where the stage is larger than its area, so that none of the game is left in reach.
    void cover(core::Size stageSize);

private:
    core::Size _area;
};

}  // namespace qmgamewrapper
