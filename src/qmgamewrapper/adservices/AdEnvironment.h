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
class Stage;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class DeviceSharedObject;
class FileStorage;
class KOVA;
class TrackingManager;

/// What `AdMediation` is made from; it hands each of its parts what that part uses. All of it must outlive it.
struct AdEnvironment {
    core::EventLoop& loop;
    const core::Log& log;
    core::RandomSource& random;
    const platform::BuildValues& build;
    platform::Application& application;
    platform::Stage& stage;
    platform::HttpClient& http;
    platform::DeviceExtensions& extensions;
    const platform::ScreenLoader& screens;

    const ALSettings& settings;
    DebugLog& debug;
    const FileStorage& files;
    KOVA& kova;
    /// Null in a run without one.
    DeviceSharedObject* deviceObject;
    TrackingManager& tracking;
    /// The store context's.
    std::string platformName;
    /// "landscape" or "portrait".
    std::string orientation;
    AdHooks hooks;
};

}  // namespace qmgamewrapper
