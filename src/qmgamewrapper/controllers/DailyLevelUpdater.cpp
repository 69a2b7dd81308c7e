/*
 * Runs one daily update from the index request to the completion callback. `start` shows the
 * screen and asks for the index, `onIndex` starts a loader for each outdated file, and
 * `watchProgress` polls them on every frame. Each way out, including the skip button, goes through
 * `finish`, which takes everything down before it reports.
 */
#include "qmgamewrapper/controllers/DailyLevelUpdater.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "core/RandomSource.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/controllers/DailyLevelUpdaterUI.h"
#include "qmgamewrapper/settings/Guard.h"

namespace qmgamewrapper {

DailyLevelUpdater::DailyLevelUpdater(core::EventLoop& loop, const core::Log& log, core::RandomSource& random,
                                     platform::HttpClient& http, platform::Stage& stage,
                                     const platform::ImageCodec& images, const FileStorage& files,
                                     std::string serviceAddress)
    : _loop(loop),
      _log(log),
      _random(random),
      _http(http),
      _stage(stage),
      _images(images),
      _files(files),
      _serviceAddress(std::move(serviceAddress)),
      _budget(MAX_DAILY_BYTES, log) {}

void DailyLevelUpdater::start(std::string_view gameKey, std::function<void()> onComplete) {
    _baseURL = fmt::format("{}/daily_level/{}/", _serviceAddress, gameKey);
    _onComplete = std::move(onComplete);
    _ui = _stage.add<DailyLevelUpdaterUI>(_images);
    _ui->fitTo(_stage.size());
    _listeners += _stage.resized.connect([this] { _ui->fitTo(_stage.size()); });
    _listeners += _ui->skip.connect([this] { finish("Skipped"); });
    _listeners += _http.send({.url = _baseURL}, [this](const auto& response) { onIndex(response); });
}

void DailyLevelUpdater::onIndex(const platform::HttpResponse& response) {
    const auto index = response.error ? std::nullopt : parseDailyIndex(response.body);
    // A failed request and malformed XML both leave `index` empty, and only a refusal has a reason
    // of its own to log.
    const auto refusal = index ? refusalOf(*index) : std::nullopt;
    if (!index || refusal) {
        if (refusal) {
            _log.error(*refusal + "; it is not used");
        }
        finish("XML Load error");
        return;
    }
    for (const auto& file : *index) {
        // Built in place in a list, whose elements do not move: the callbacks of a running
        // download hold the loader's address.
        if (_loading.emplace_back(file, _files.getStorageDirectory(), _budget, _log).upToDate()) {
            _loading.pop_back();
        }
    }
    if (_loading.empty()) {
        finish("No updates");
        return;
    }
    _log.trace(fmt::format("[DailyUpdater] Need to update {} files", _loading.size()));
    for (auto& loader : _loading) {
        // Encoding turns `a/b.xml` into `a%2Fb.xml`; the slashes are put back so that the folders
        // remain part of the path.
        const auto path = core::replaceAll(core::percentEncode(loader.file().name), "%2F", "/");
        // The random query gets the request past any cache on the way.
        loader.startDownload(_http, fmt::format("{}{}?{}", _baseURL, path, _random.next()));
    }
    // Watching begins after the downloads have started, since a frame that found none active would
    // end the update at once.
    _listeners += _loop.onFrame([this] { watchProgress(); });
}

void DailyLevelUpdater::watchProgress() {
    // `finish` destroys the loaders, which cancels those still running, so nothing below may touch
    // `_loading` afterwards.
    if (_budget.spent()) {
        finish("Stopped at its bound");
        return;
    }
    double sum = 0;
    for (const auto& loader : _loading) {
        sum += loader.progress();
    }
    // Four files at 1, 1, 0.5 and 0 give 0.625. Failed files count as 1, so they do not hold the
    // bar back. The list is not empty here, because `onIndex` finishes early when it is.
    _ui->setProgress(sum / static_cast<double>(_loading.size()));
    if (std::ranges::none_of(_loading, &DailyLevelFileLoader::downloading)) {
        finish("Load complete");
    }
}

void DailyLevelUpdater::finish(std::string_view outcome) {
    _log.trace(fmt::format("[DailyUpdater] {}", outcome));
    // Comes before the completion, so that the callback finds the update's screen gone and no
    // listener can finish the update a second time.
    cleanUp();
    // What the completion throws is its own affair: the update is over either way.
    (void)failureOf(std::exchange(_onComplete, nullptr));
}

// Also run by the destructor, where `_onComplete` is not called. A second run finds empty lists
// and no screen, and does nothing.
void DailyLevelUpdater::cleanUp() {
    _listeners.clear();
    _loading.clear();
    if (const auto ui = std::exchange(_ui, nullptr)) {
        ui->removeFromParent();
    }
}

}  // namespace qmgamewrapper
