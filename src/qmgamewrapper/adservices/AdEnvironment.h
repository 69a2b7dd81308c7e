#pragma once

#include <string>

#include "qmgamewrapper/adservices/AdHooks.h"
#include "qmgamewrapper/adservices/AdReporter.h"

namespace core {
class EventLoop;
class RandomSource;
}  // namespace core

namespace platform {
class Application;
class BuildValues;
class DeviceExtensions;
class HttpClient;
class ScreenLoader;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DeviceSharedObject;
class FileStorage;
class HostStage;
class IHostedGame;
class KOVA;

/// What `AdMediation` is made from. Whatever it refers to must outlive the mediation.
struct AdEnvironment {
    [[nodiscard]] AdReporter reporter() const { return {log, debug, tracking}; }

    core::EventLoop& loop;
    const core::Log& log;
    core::RandomSource& random;
    const platform::BuildValues& build;
    platform::Application& application;
    platform::HttpClient& http;
    platform::DeviceExtensions& extensions;
    const platform::ScreenLoader& screens;

    const ALSettings& settings;
    const DebugLog& debug;
    const HostStage& hostStage;
    IHostedGame& game;
    const FileStorage& files;
    const KOVA& kova;
    /// Null in a run without one.
    const DeviceSharedObject* deviceObject;
    const TrackingManager& tracking;
    /// The store context's.
    std::string platformName;
    AdHooks hooks;
};

}  // namespace qmgamewrapper
