/*
 * Works out where a pack may lie, then loads, checks and registers the first acceptable file from
 * the event loop. The host's answer is tried before the packaged path, and a pack error moves on
 * to the next candidate. The caller learns the outcome through one of two callbacks.
 */
#include "jigsaw/state/PackLoader.h"

#include <fmt/core.h>

#include "jigsaw/state/AssetLibrary.h"
#include "platform/io/Pack.h"
#include "qmgameapi/QMGameAPI.h"

namespace jigsaw {

PackLoader::PackLoader(AssetLibrary& assets, qmgameapi::QMGameAPI& api, core::EventLoop& loop, const core::Log& log,
                       std::filesystem::path applicationFolder, std::string gameName, Check check)
    : _assets(assets),
      _api(api),
      _loop(loop),
      _log(log),
      _applicationFolder(std::move(applicationFolder)),
      _gameName(std::move(gameName)),
      _check(std::move(check)) {}

core::Request PackLoader::loadAssetSWF(std::string_view baseName, std::function<void()> onLoaded, OnFailed onFailed) {
    const std::string packaged = fmt::format("{}/{}{}", _gameName, baseName, platform::Pack::EXTENSION);
    // An absolute answer replaces the folder.
    std::vector places{_applicationFolder / _api.getFilePath(packaged).value_or(packaged)};
    // Equal paths mean that the host named no other file, and the same one need not be tried
    // twice.
    if (places.front() != _applicationFolder / packaged) {
        places.push_back(_applicationFolder / packaged);
    }
    // The base name is copied because the caller's view may have expired when the event runs; the
    // loader is captured by pointer and must still exist then.
    return _loop.post([this, places = std::move(places), baseName = std::string(baseName),
                       onLoaded = std::move(onLoaded),
                       onFailed = std::move(onFailed)] { registerFirst(places, baseName, onLoaded, onFailed); });
}

platform::Pack PackLoader::loadChecked(const std::filesystem::path& place, std::string_view baseName) const {
    auto pack = platform::Pack::load(place);
    try {
        if (_check) {
            _check(pack, baseName);
        }
    } catch (const platform::PackError& error) {
        throw platform::PackError(fmt::format("The pack {} is refused: {}", place.string(), error.what()));
    }
    return pack;
}

void PackLoader::registerFirst(const std::vector<std::filesystem::path>& places, std::string_view baseName,
                               const std::function<void()>& onLoaded, const OnFailed& onFailed) {
    std::string reason;
    for (const auto& place : places) {
        try {
            _assets.registerPack(loadChecked(place, baseName));
        } catch (const platform::PackError& error) {
            reason = error.what();
            if (&place != &places.back()) {
                _log.error(reason + "; the packaged one is used");
            }
            continue;
        }
        // Called outside the try block, so that a pack error thrown by the listener is not taken
        // for a bad pack.
        return onLoaded();
    }
    _log.trace("SWF is not a valid asset swf");
    // Holds the last candidate's error; an earlier one went to the log.
    onFailed(reason);
}

}  // namespace jigsaw
