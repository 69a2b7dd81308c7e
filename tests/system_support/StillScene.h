#pragma once

#include <string_view>

#include "system_support/VirtualDisplay.h"

namespace support {

/// The engine alone, in the window of an edition, showing a scene that never changes. With an edition that offers
/// further windows it opens the statistics window too.
class StillScene {
public:
    static constexpr core::Pixel COLOUR = 0xFF35908F;

    /// Waits until the scene shows.
    StillScene(const VirtualDisplay& display, std::string_view edition);

    [[nodiscard]] ChildProcess& process() { return _process; }

private:
    TemporaryFolder _storage;
    ChildProcess _process;
};

}  // namespace support
