#pragma once

#include <memory>
#include <vector>

#include "core/Handle.h"
#include "core/Log.h"
#include "core/Signal.h"
#include "jigsaw/menusystem/HitAreas.h"
#include "jigsaw/menusystem/items/MenuItemBase.h"
#include "jigsaw/menusystem/scripting/IMenuScript.h"

namespace jigsaw {

/// The live parts of one showing of a page. Any tap or script may clear it, so whoever calls into it keeps it alive
/// until that call returns; a cleared page calls nothing more.
class MenuPage {
public:
    /// In layout order, hidden ones included.
    [[nodiscard]] const std::vector<std::unique_ptr<MenuItemBase>>& items() const { return _items; }
    MenuItemBase& addItem(std::unique_ptr<MenuItemBase> item) { return *_items.emplace_back(std::move(item)); }
    /// A null script is skipped, with a trace, when its turn comes.
    void queueScript(std::unique_ptr<IMenuScript> script) { _newScripts.push_back(std::move(script)); }

    /// The item's `step` runs each frame until the handle is cancelled; the item must outlive the handle.
    [[nodiscard]] core::Handle addSteppingItem(MenuItemBase& item) {
        return _steppingItems.connect([&item] { item.step(); });
    }

    void stepScripts();
    /// The last queued first.
    void createQueuedScripts(PhotoshopMenuSystemScene& scene, const core::Log& log);
    void stepItems() const;

    /// Disposes the items and destroys the scripts, the last first.
    void clear();

    HitAreas hitAreas;

private:
    void clearScripts();

    core::Signal<> _steppingItems;
    std::vector<std::unique_ptr<MenuItemBase>> _items;
    std::vector<std::unique_ptr<IMenuScript>> _scripts;
    std::vector<std::unique_ptr<IMenuScript>> _newScripts;
    bool _cleared = false;
};

}  // namespace jigsaw
