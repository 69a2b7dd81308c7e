#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Handle.h"
#include "jigsaw/menusystem/scripting/IMenuScript.h"
#include "jigsaw/play/PlayServices.h"

namespace jigsaw {

class ISlicerJob;
class PackLoader;

/// A cut on its way from the creating page to the board.
struct PuzzleHandOver {
    int level = 0;
    /// Null while there is none.
    std::shared_ptr<ISlicerJob> slicerJob;
    double traySize = 0;
};

/// Cuts the chosen picture and loads its pack while the page's bar fills, and then shows the game page. When either
/// fails, the page before comes back.
class CreateJigsawScript final : public IMenuScript {
public:
    CreateJigsawScript(const PlayServices& services, PackLoader& packs, PuzzleHandOver& handOver)
        : _services(services), _packs(packs), _handOver(handOver) {}

    void create(PhotoshopMenuSystemScene& scene) override;
    void step() override;
    void destroy() override {
        _packLoad.cancel();
        _cutting.cancel();
        _hurrying.cancel();
    }

private:
    void startCut();
    void giveUp(const std::string& reason);

    const PlayServices& _services;
    PackLoader& _packs;
    PuzzleHandOver& _handOver;
    PhotoshopMenuSystemScene* _menuSystem = nullptr;
    PuzzleHandOver _puzzle;
    bool _assetsLoaded = false;
    /// Kept for the next step, as a script is safe to clear its page only from `create` and `step`.
    std::optional<std::string> _packFailure;
    core::Request _packLoad;
    /// The cut goes on from frame to frame, also while its progress does not show, and each of its frames starts at
    /// once until it has finished.
    core::Connection _cutting;
    core::Connection _hurrying;
};

/// Puts a play scene of the cut that was handed over under the menu scene, where it outlives this page.
class GameScript final : public IMenuScript {
public:
    GameScript(const PlayServices& services, PuzzleHandOver& handOver) : _services(services), _handOver(handOver) {}

    void create(PhotoshopMenuSystemScene& scene) override;

private:
    const PlayServices& _services;
    PuzzleHandOver& _handOver;
};

}  // namespace jigsaw
