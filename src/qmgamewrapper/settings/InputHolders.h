#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Handle.h"

namespace qmgamewrapper {

/// The host's screens that hold the input over the game, the newest last. The back key belongs to the newest: it
/// does what that screen's own close or cancel button does, or nothing where the screen has none, and the game never
/// hears of it.
class InputHolders {
public:
    /// The screen holds the input until the handle goes. `onBack` may be empty.
    [[nodiscard]] core::Handle hold(std::function<void()> onBack);
    /// False, and nothing done, when no screen holds the input.
    bool pressBack();

private:
    using Holder = std::shared_ptr<std::function<void()>>;

    /// Shared with the handles, which may outlive this.
    std::shared_ptr<std::vector<Holder>> _holders = std::make_shared<std::vector<Holder>>();
};

}  // namespace qmgamewrapper
