#include "qmgamewrapper/settings/InputHolders.h"

#include <algorithm>

namespace qmgamewrapper {

core::Handle InputHolders::hold(std::function<void()> onBack) {
    auto holder = std::make_shared<std::function<void()>>(std::move(onBack));
    _holders->push_back(holder);
    return core::Handle::onCancel([holders = std::weak_ptr(_holders), holder] {
        if (const auto list = holders.lock()) {
            std::erase(*list, holder);
        }
    });
}

bool InputHolders::pressBack() {
    if (_holders->empty()) {
        return false;
    }
    // Held, since the screen usually lets go of the input as it closes.
    const auto newest = _holders->back();
    if (*newest) {
        (*newest)();
    }
    return true;
}

}  // namespace qmgamewrapper
