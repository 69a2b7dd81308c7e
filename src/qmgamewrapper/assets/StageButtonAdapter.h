#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Handle.h"
#include "qmgamewrapper/assets/ICommand.h"

namespace platform {
class Container;
class DisplayObject;
}  // namespace platform

namespace qmgamewrapper {

/// While it lives, a click on a part of a loaded screen runs a command and goes no further. A part that already
/// listens for clicks is left alone. The command may destroy the adapter.
class [[nodiscard]] StageButtonAdapter {
public:
    StageButtonAdapter(platform::DisplayObject& button, std::shared_ptr<ICommand> command);
    /// With an `InlineCommand`.
    StageButtonAdapter(platform::DisplayObject& button, std::string label, std::function<void()> action);

    [[nodiscard]] bool bound() const { return _click.active(); }

private:
    core::Connection _click;
};

/// Visits the direct children of `container` in order. A first child that is a container is searched in the same
/// way before it is visited itself, so parts are found at any depth along the first children, and nowhere else.
void searchParts(const platform::Container& container,
                 const std::function<void(const std::shared_ptr<platform::DisplayObject>& part)>& visit);

}  // namespace qmgamewrapper
