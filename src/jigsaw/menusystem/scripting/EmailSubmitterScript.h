#pragma once

#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "jigsaw/menusystem/scripting/IMenuScript.h"

namespace platform {
class Fonts;
class TextField;
}  // namespace platform

namespace qmgameapi {
class GamedataAPI;
}

namespace jigsaw {

class GameVars;
class MenuItemBase;

/// The newsletter sign-up: a typing field over the layout's box, until an address has been sent once.
class EmailSubmitterScript final : public IMenuScript {
public:
    EmailSubmitterScript(GameVars& vars, qmgameapi::GamedataAPI& gamedata, const platform::Fonts& fonts)
        : _vars(vars), _gamedata(gamedata), _fonts(fonts) {}

    void create(PhotoshopMenuSystemScene& scene) override;
    void destroy() override { removeField(); }

private:
    /// `box` is in screen fractions.
    void placeField(PhotoshopMenuSystemScene& scene, const core::Rect& box);
    void removeField();
    void submit();

    GameVars& _vars;
    qmgameapi::GamedataAPI& _gamedata;
    const platform::Fonts& _fonts;
    std::vector<MenuItemBase*> _thanksGroup;
    std::vector<MenuItemBase*> _collectGroup;
    std::shared_ptr<platform::TextField> _emailTf;
};

}  // namespace jigsaw
