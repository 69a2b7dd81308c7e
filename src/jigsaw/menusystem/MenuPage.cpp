/*
 * Runs and tears down one showing of a page, with `_cleared` as the flag that the loops test
 * before each call. Clearing empties neither the item list nor the script lists, so a script may
 * clear the page in the middle of a loop over them.
 */
#include "jigsaw/menusystem/MenuPage.h"

#include <algorithm>

namespace jigsaw {

void MenuPage::stepScripts() {
    for (const auto& script : _scripts) {
        if (!_cleared) {
            script->step();
        }
    }
}

void MenuPage::createQueuedScripts(PhotoshopMenuSystemScene& scene, const core::Log& log) {
    while (!_cleared && !_newScripts.empty()) {
        auto script = std::move(_newScripts.back());
        _newScripts.pop_back();
        if (script) {
            // Listed before `create`, so that a script which clears the page from there is
            // destroyed with the rest.
            _scripts.emplace_back(std::move(script))->create(scene);
        } else {
            log.trace("Skipping invalid script");
        }
    }
}

void MenuPage::stepItems() const {
    _steppingItems.emitUntil([this] { return _cleared; });
}

void MenuPage::clear() {
    _cleared = true;
    hitAreas.clear();
    std::for_each(_items.rbegin(), _items.rend(), [](const auto& item) { item->dispose(); });
    clearScripts();
}

void MenuPage::clearScripts() {
    for (const auto* scripts : {&_scripts, &_newScripts}) {
        std::for_each(scripts->rbegin(), scripts->rend(), [](const auto& script) {
            if (script) {
                script->destroy();
            }
        });
    }
}

}  // namespace jigsaw
