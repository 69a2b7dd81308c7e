#pragma once

#include <string>
#include <string_view>

#include "system_support/RunningGame.h"

namespace support {

/// Finds its way through the menus of a running edition by the names of their artwork. Each step waits until the
/// window shows something else and has come to rest, gives that picture, and throws if it never does.
class MenuGuide {
public:
    /// Waits for the main menu.
    MenuGuide(RunningGame& game, std::string_view edition);

    /// The middle of a part, in the window as it is now; "thumb_0" is the first thumbnail.
    [[nodiscard]] core::Point placeOf(std::string_view part) const;
    core::Image choose(std::string_view part);
    core::Image goBack();

private:
    core::Image changeBy(const std::function<void()>& act, std::string_view what);

    RunningGame& _game;
    std::string _atlasMap;
};

}  // namespace support
