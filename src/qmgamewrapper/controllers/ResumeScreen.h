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
};

}  // namespace qmgamewrapper
