#include "platform/display/Screen.h"

#include <algorithm>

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
    setState(static_cast<std::size_t>(std::ranges::find(_states, stateName) - _states.begin()));
}

std::shared_ptr<Screen> ScreenLoader::build(const Pack& pack) const {
    return ScreenBuilder(_loop, _fonts, _images, pack).build();
}

core::Request ScreenLoader::load(std::filesystem::path path, std::function<void(std::shared_ptr<Screen>)> onLoaded,
                                 std::function<void(const std::string& reason)> onError) const {
    return _loop.post(
        [loader = *this, path = std::move(path), onLoaded = std::move(onLoaded), onError = std::move(onError)] {
            std::shared_ptr<Screen> screen;
            try {
                screen = loader.build(Pack::load(path));
            } catch (const std::runtime_error& error) {
                return onError(error.what());
            }
            onLoaded(std::move(screen));
        });
}

}  // namespace platform
