#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/TextField.h"

namespace qmgamewrapper {

/// A rewards service's button in the stage's top-left corner: a gift with a count on it.
class StoreButton {
public:
    /// `colour` is 0xRRGGBB. A click sets the count to 0 before it calls `onClick`.
    StoreButton(platform::Container& stage, const platform::Fonts& fonts, std::uint32_t colour,
                std::function<void()> onClick);
    StoreButton(const StoreButton&) = delete;
    StoreButton& operator=(const StoreButton&) = delete;
    ~StoreButton() { hide(); }

    /// Puts the button over all else on the stage.
    void show(int count);
    void hide() { _storeSprite->removeFromParent(); }

private:
    platform::Container& _stage;
    std::shared_ptr<platform::Container> _storeSprite = std::make_shared<platform::Container>();
    std::shared_ptr<platform::TextField> _storeText;
    core::Connection _click;
};

}  // namespace qmgamewrapper
