#pragma once

#include <string>

#include "qmgamewrapper/adservices/AdHooks.h"

namespace core {
class EventLoop;
class Log;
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
class DebugLog;
class DeviceSharedObject;
class FileStorage;
class HostStage;
class IHostedGame;
class KOVA;
class TrackingManager;

/// What `AdMediation` is made from; it hands each of its parts what that part uses. All of it must outlive it.
struct AdEnvironment {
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
