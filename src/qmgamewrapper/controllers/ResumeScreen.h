#pragma once

#include "platform/display/Container.h"

namespace platform {
class Fonts;
}

namespace qmgamewrapper {

/// The white veil that says "Tap to resume", over the design area from the stage's origin, unscaled: it shows only
/// where the stage keeps the design's own size.
class ResumeScreen final : public platform::Container {
public:
    ResumeScreen(const platform::Fonts& fonts, core::Size area);
};

}  // namespace qmgamewrapper
