/*
 * Binds a command to clicks on a part of a screen, and walks a container's parts so that a caller
 * can find them.
 */
#include "qmgamewrapper/assets/StageButtonAdapter.h"

#include "platform/display/Container.h"

namespace qmgamewrapper {

StageButtonAdapter::StageButtonAdapter(platform::DisplayObject& button, std::shared_ptr<ICommand> command) {
    if (button.clicked.hasListeners()) {
        // Leaves `_click` unset, so `bound()` is false. Of two adapters on one button, the first
        // keeps it.
        return;
    }
    _click = button.clicked.connect([command = std::move(command)](platform::PointerEvent& click) {
        // Set before the command runs, because nothing may be touched after a command that
        // destroys the adapter.
        click.stopped = true;
        command->execute();
    });
}

StageButtonAdapter::StageButtonAdapter(platform::DisplayObject& button, std::string label, std::function<void()> action)
    : StageButtonAdapter(button, std::make_shared<InlineCommand>(std::move(label), std::move(action))) {}

void searchParts(const platform::Container& container,
                 const std::function<void(const std::shared_ptr<platform::DisplayObject>& part)>& visit) {
    // A copy, since a visit may change the container.
    const std::vector parts(container.children().begin(), container.children().end());
    // For children [box[a, b], c] the visits are a, b, box, c.
    if (const auto* first = parts.empty() ? nullptr : dynamic_cast<const platform::Container*>(parts.front().get())) {
        searchParts(*first, visit);
    }
    for (const auto& part : parts) {
        visit(part);
    }
}

}  // namespace qmgamewrapper
