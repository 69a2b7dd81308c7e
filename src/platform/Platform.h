#pragma once

#include <filesystem>

namespace core {
class EventLoop;
class Log;
class RandomSource;
}  // namespace core

namespace platform {

class Application;
class AudioDevice;
class BuildValues;
class DeviceExtensions;
class FileDialogs;
class Fonts;
class GpuSurface;
class HttpClient;
class ImageCodec;
class ModuleLoader;
class Network;
class Processes;
class Stage;
class Stores;
class WebViews;

struct Folders {
    /// The edition's packaged files; read-only.
    std::filesystem::path application;
    /// The application's own writable folder.
    std::filesystem::path storage;
    /// The user's documents.
    std::filesystem::path documents;
};

/// Everything that the program needs of a machine. Only the root objects of the host and of a module take the
/// whole of it; they hand each of their parts just what it uses.
struct Platform {
    core::EventLoop& loop;
    core::Log& log;
    core::RandomSource& random;
    const Folders& folders;
    const BuildValues& build;
    Application& application;
    Stage& stage;
    GpuSurface& gpu;
    Fonts& fonts;
    ImageCodec& images;
    AudioDevice& audio;
    Stores& stores;
    ModuleLoader& modules;
    FileDialogs& dialogs;
    HttpClient& http;
    Network& network;
    Processes& processes;
    WebViews& webViews;
    DeviceExtensions& extensions;
};

}  // namespace platform
