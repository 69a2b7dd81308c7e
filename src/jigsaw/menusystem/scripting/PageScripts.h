#pragma once

#include "core/Log.h"
#include "jigsaw/menusystem/scripting/IMenuScript.h"

namespace qmgameapi {
class QMGameAPI;
}

namespace jigsaw {

class GameVars;

/// Offers the load button only while there is a saved game.
class MainMenuScript final : public IMenuScript {
public:
    explicit MainMenuScript(const GameVars& vars) : _vars(vars) {}

    void create(PhotoshopMenuSystemScene& scene) override;

private:
    const GameVars& _vars;
};

/// Shows the banner of the current difficulty and hides the other three.
class WinPageScript final : public IMenuScript {
public:
    explicit WinPageScript(const GameVars& vars) : _vars(vars) {}

    void create(PhotoshopMenuSystemScene& scene) override;

private:
    const GameVars& _vars;
};

/// Has the host lay its advert box over the placeholder, and hides the layout when it cannot.
class AdvertBoxScript final : public IMenuScript {
public:
    AdvertBoxScript(qmgameapi::QMGameAPI& api, const core::Log& log) : _api(api), _log(log) {}

    void create(PhotoshopMenuSystemScene& scene) override;
    void destroy() override;

private:
    [[nodiscard]] bool showAdvert(const PhotoshopMenuSystemScene& scene);
    void hideLayout(const PhotoshopMenuSystemScene& scene);

    qmgameapi::QMGameAPI& _api;
    const core::Log& _log;
};

}  // namespace jigsaw
