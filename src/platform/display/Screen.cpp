/*
 * Switches a part between states by showing and hiding its children, and loads a screen from the
 * first place that gives one. `load` posts the work with a copy of the loader and tries the places
 * in order through `build`. A `std::runtime_error` moves it on to the next place, and once none is
 * left the last reason goes to `onError`.
 */
#include "platform/display/Screen.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/Log.h"
#include "platform/display/ScreenBuilder.h"
#include "platform/io/Pack.h"

namespace platform {

void ScreenPart::setState(std::size_t index) {
    if (index >= _states.size()) {
        return;
    }
    _state = index;
    for (const auto& [child, states] : _appearances) {
        if (const auto node = child.lock()) {
            node->setVisible(std::ranges::find(states, _states[index]) != states.end());
        }
    }
}

void ScreenPart::setState(std::string_view stateName) {
    // An unknown name gives the end of the list, an index equal to the number of states, which the
    // other overload refuses.
    setState(static_cast<std::size_t>(std::ranges::find(_states, stateName) - _states.begin()));
}

std::shared_ptr<Screen> ScreenLoader::build(const Pack& pack) const {
    return ScreenBuilder(_loop, _fonts, _images, pack, _area).build();
}

core::Request ScreenLoader::load(std::vector<std::filesystem::path> places,
                                 std::function<void(std::shared_ptr<Screen>)> onLoaded,
                                 std::function<void(const std::string& reason)> onError) const {
    return _loop.post(
        [loader = *this, places = std::move(places), onLoaded = std::move(onLoaded), onError = std::move(onError)] {
            std::string reason = "There is no place to load the screen from";
            for (std::size_t i = 0; i < places.size(); ++i) {
                std::shared_ptr<Screen> screen;
                try {
                    screen = loader.build(Pack::load(places[i]));
                } catch (const std::runtime_error& error) {
                    reason = error.what();
                    if (i + 1 < places.size()) {
                        loader._log.error(fmt::format("The screen {} is refused: {}; {} is used instead",
                                                      places[i].string(), reason, places[i + 1].string()));
                    }
                    continue;
                }
                // Outside the `try`, so that an exception from `onLoaded` is not taken for a
                // refused place.
                return onLoaded(std::move(screen));
            }
            onError(reason);
        });
}

}  // namespace platform
