#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/EventLoop.h"

namespace qmgameapi {
class QMGameAPI;
}

namespace jigsaw {

class AssetLibrary;

/// Fills the asset library from the game's packs, or from the host's downloaded copies of them.
class PackLoader {
public:
    using OnFailed = std::function<void(const std::string& reason)>;

    /// `gameName` is the folder of the packs below the application's.
    PackLoader(AssetLibrary& assets, qmgameapi::QMGameAPI& api, core::EventLoop& loop, const core::Log& log,
               std::filesystem::path applicationFolder, std::string gameName);

    /// Loads and registers the pack of that base name. One of the two callbacks follows, as an event of its own;
    /// the reason of a failure names the file.
    core::Request loadAssetSWF(std::string_view baseName, std::function<void()> onLoaded, OnFailed onFailed);

private:
    AssetLibrary& _assets;
    qmgameapi::QMGameAPI& _api;
    core::EventLoop& _loop;
    const core::Log& _log;
    std::filesystem::path _applicationFolder;
    std::string _gameName;
};

}  // namespace jigsaw
