#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace platform {
class ImageCodec;
}

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class TrackingManager;

/// Hands a text, or a picture with a text and the game's store link, to the device's sharing kit.
class SharingManager {
public:
    static constexpr std::string_view EXTENSION_ID = "sharing.kit";

    SharingManager(platform::DeviceExtensions& device, const platform::ImageCodec& images,
                   const std::filesystem::path& documentsFolder, const ALSettings& settings,
                   const TrackingManager& tracking, const DebugLog& debug);

    void shareText(const std::string& title, const std::string& message) const;
    /// Throws when the picture's file cannot be written.
    void shareImage(const core::Image& picture, const std::string& title, const std::string& message) const;

private:
    Extension _kit;
    const platform::ImageCodec& _images;
    std::filesystem::path _pictureFile;
    const ALSettings& _settings;
    const TrackingManager& _tracking;
    const DebugLog& _debug;
};

}  // namespace qmgamewrapper
