#include "jigsaw/state/PackLoader.h"

#include <fmt/core.h>

#include "jigsaw/state/AssetLibrary.h"
#include "platform/io/Pack.h"
#include "qmgameapi/QMGameAPI.h"

namespace jigsaw {

PackLoader::PackLoader(AssetLibrary& assets, qmgameapi::QMGameAPI& api, core::EventLoop& loop, const core::Log& log,
                       std::filesystem::path applicationFolder, std::string gameName)
    : _assets(assets),
      _api(api),
      _loop(loop),
      _log(log),
      _applicationFolder(std::move(applicationFolder)),
      _gameName(std::move(gameName)) {}

core::Request PackLoader::loadAssetSWF(std::string_view baseName, std::function<void()> onLoaded, OnFailed onFailed) {
    const std::string packaged = fmt::format("{}/{}{}", _gameName, baseName, platform::Pack::EXTENSION);
    // An absolute answer replaces the folder.
    const auto path = _applicationFolder / _api.getFilePath(packaged).value_or(packaged);

    return _loop.post([this, path, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
        try {
            _assets.registerPack(platform::Pack::load(path));
        } catch (const platform::PackError& error) {
            _log.trace("SWF is not a valid asset swf");
            return onFailed(error.what());
        }
        onLoaded();
    });
}

}  // namespace jigsaw
