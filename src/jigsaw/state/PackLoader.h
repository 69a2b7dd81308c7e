#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"

namespace qmgameapi {
class QMGameAPI;
}

namespace platform {
struct Pack;
}

namespace jigsaw {

class AssetLibrary;

/// Fills the asset library from the game's packs, or from the host's downloaded copies of them. A copy that is
/// damaged, or that the check refuses, gives way to the packaged pack.
class PackLoader {
public:
    using OnFailed = std::function<void(const std::string& reason)>;
    /// Throws `platform::PackError` for a pack that must not be registered; it is given the pack's base name too.
    using Check = std::function<void(const platform::Pack&, std::string_view baseName)>;

    /// `gameName` is the folder of the packs below the application's.
    PackLoader(AssetLibrary& assets, qmgameapi::QMGameAPI& api, core::EventLoop& loop, const core::Log& log,
               std::filesystem::path applicationFolder, std::string gameName, Check check = {});

    /// Loads, checks and registers the pack of that base name. One of the two callbacks follows, as an event of its
    /// own; the reason of a failure names the file.
    core::Request loadAssetSWF(std::string_view baseName, std::function<void()> onLoaded, OnFailed onFailed);

private:
    [[nodiscard]] platform::Pack loadChecked(const std::filesystem::path& place, std::string_view baseName) const;
    /// The first of `places` that loads and passes the check.
    void registerFirst(const std::vector<std::filesystem::path>& places, std::string_view baseName,
                       const std::function<void()>& onLoaded, const OnFailed& onFailed);

    AssetLibrary& _assets;
    qmgameapi::QMGameAPI& _api;
    core::EventLoop& _loop;
    const core::Log& _log;
    std::filesystem::path _applicationFolder;
    std::string _gameName;
    Check _check;
};

}  // namespace jigsaw
