/*
 * Adapts freshly laid-out pages by looking items up by asset or name, then hiding or showing them.
 * The advert script also sends commands to the host through `tryCommand`: a failed one in `create`
 * makes it hide the advert's layout, and `destroy` asks for the advert's removal.
 */
#include "jigsaw/menusystem/scripting/PageScripts.h"

#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/menusystem/items/MenuItems.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameVars.h"
#include "qmgameapi/QMGameAPI.h"

namespace jigsaw {

void MainMenuScript::create(PhotoshopMenuSystemScene& scene) {
    MenuItemBase* loadButton = scene.getItemByAsset("load_button");
    if (loadButton && _vars.get(keys::SAVED_GAME).isNull()) {
        loadButton->hide();
    }
}

void WinPageScript::create(PhotoshopMenuSystemScene& scene) {
    for (const Difficulty& difficulty : DIFFICULTIES) {
        if (MenuItemBase* banner = scene.getItemByAsset(std::string(difficulty.name) + "_win")) {
            // Every banner found is hidden first, so just the current difficulty's comes back. For
            // a `StaticMenuItem` this also lifts it above what was shown earlier.
            banner->hide();
            if (difficulty.name == currentDifficulty(_vars).name) {
                banner->show();
            }
        }
    }
}

void AdvertBoxScript::create(PhotoshopMenuSystemScene& scene) {
    if (!showAdvert(scene)) {
        _log.trace("Error - disabling ad system");
        hideLayout(scene);
    }
}

void AdvertBoxScript::destroy() {
    // Sent even if `create` never ran or showed no advert.
    qmgameapi::tryCommand([this] { _api.removeAd(); });
}

bool AdvertBoxScript::showAdvert(const PhotoshopMenuSystemScene& scene) {
    const zenth::TextureAtlasPart* placeholder = scene.getAssetDefinition("ad_placeholder");
    if (!placeholder) {
        return false;
    }
    const core::Point corner = canvasPositionOf(*placeholder);
    const bool shown = qmgameapi::tryCommand([&] { _api.showAd(corner.x, corner.y); });
    auto* next = dynamic_cast<ButtonMenuItem*>(scene.getItemByName("nextAdvert"));
    if (!shown || !next) {
        return false;
    }
    // Captures the API rather than `this`, so the handler relies on the API's lifetime and not on
    // the script's.
    next->onHit = [&api = _api] { api.showNextAd(); };
    return true;
}

void AdvertBoxScript::hideLayout(const PhotoshopMenuSystemScene& scene) {
    // Each name is tried on its own: a missing item is traced and the others are still hidden.
    for (const char* name : {"nextAdvert", "adPlaceholder", "adBox"}) {
        if (MenuItemBase* item = scene.getItemByName(name)) {
            item->hide();
        } else {
            _log.trace("Even more error :(");
        }
    }
}

}  // namespace jigsaw
