#pragma once

namespace core {
class EventLoop;
}

namespace platform {
class Fonts;
class HttpClient;
class ImageCodec;
class WebViews;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class FileStorage;
class HostStage;
class QMGameDataAPI;
struct AppContext;

/// What the house adverts and the more-games page are made from. Whoever opens one only passes this on.
struct PromotionServices {
    core::EventLoop& loop;
    platform::HttpClient& http;
    platform::WebViews& webViews;
    const platform::Fonts& fonts;
    const platform::ImageCodec& images;
    const HostStage& stage;
    const ALSettings& settings;
    const AppContext& context;
    const FileStorage& files;
    QMGameDataAPI& gameData;
    const DebugLog& debug;
};

}  // namespace qmgamewrapper
