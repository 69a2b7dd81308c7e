#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "core/EventLoop.h"
#include "qmgamewrapper/controllers/DailyLevelFileLoader.h"

namespace core {
class RandomSource;
}

namespace platform {
class ImageCodec;
class Stage;
}  // namespace platform

namespace qmgamewrapper {

class DailyLevelUpdaterUI;
class FileStorage;

/// Downloads, behind a progress screen, the files of the daily content that have changed since the last start.
class DailyLevelUpdater {
public:
    /// `serviceAddress` is the game-data service's.
    DailyLevelUpdater(core::EventLoop& loop, const core::Log& log, core::RandomSource& random,
                      platform::HttpClient& http, platform::Stage& stage, const platform::ImageCodec& images,
                      const FileStorage& files, std::string serviceAddress);
    DailyLevelUpdater(const DailyLevelUpdater&) = delete;
    DailyLevelUpdater& operator=(const DailyLevelUpdater&) = delete;
    ~DailyLevelUpdater() { cleanUp(); }

    /// Calls `onComplete` once, as a later event, whether the update has finished, failed or been skipped. What
    /// `onComplete` throws is dropped.
    void start(std::string_view gameKey, std::function<void()> onComplete);

private:
    /// Starts every outdated file at once.
    void onIndex(const platform::HttpResponse& response);
    void watchProgress();
    void finish(std::string_view outcome);
    void cleanUp();

    core::EventLoop& _loop;
    const core::Log& _log;
    core::RandomSource& _random;
    platform::HttpClient& _http;
    platform::Stage& _stage;
    const platform::ImageCodec& _images;
    const FileStorage& _files;
    std::string _serviceAddress;
    DailyBudget _budget;

    std::string _baseURL;
    std::function<void()> _onComplete;
    std::shared_ptr<DailyLevelUpdaterUI> _ui;
    std::list<DailyLevelFileLoader> _loading;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
