/*
 * Passes texts and pictures to the device's sharing kit. A picture travels as a file path:
 * shareImage encodes it as a JPEG in the documents folder, then sends the path with the title and
 * the extended message.
 */
#include "qmgamewrapper/promotion/SharingManager.h"

#include <fmt/core.h>

#include "platform/ImageCodec.h"
#include "platform/io/Files.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {

SharingManager::SharingManager(platform::DeviceExtensions& device, const platform::ImageCodec& images,
                               const std::filesystem::path& documentsFolder, const ALSettings& settings,
                               const TrackingManager& tracking, const DebugLog& debug)
    : _kit(device, EXTENSION_ID),
      _images(images),
      _pictureFile(documentsFolder / "image_for_share.jpg"),
      _settings(settings),
      _tracking(tracking),
      _debug(debug) {}

void SharingManager::shareText(const std::string& title, const std::string& message) const {
    _kit.send("shareText", {title, message});
}

void SharingManager::shareImage(const core::Image& picture, const std::string& title,
                                const std::string& message) const {
    constexpr int JPEG_QUALITY = 70;
    _debug.textDebug("SharingManager: shareImage title: " + title);
    _tracking.trackCustomEvent("shareImage");
    // The file has to be written before the kit receives its path. Each share uses the same file,
    // so a later picture replaces the earlier one. If writing throws, nothing is shared, although
    // the event has already been tracked.
    platform::writeFileAtomically(_pictureFile, _images.encodeJpeg(picture, JPEG_QUALITY));
    // The application id "com.example.game" gives `id=air.com.example.game`. `%3D` is an encoded
    // equals sign, which keeps `utm_source=shareImage` together as the value of `referrer`.
    const auto text = fmt::format(
        "{} Play for free - https://play.google.com/store/apps/details?id=air.{}&referrer=utm_source%3DshareImage",
        message, _settings.applicationId);
    _debug.textDebug("SharingManager: file save complete.  Getting ready to share.");
    _kit.send("shareImage", {_pictureFile.string(), title, text});
    _debug.textDebug("Share Complete.");
}

}  // namespace qmgamewrapper
