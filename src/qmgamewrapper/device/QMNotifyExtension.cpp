/*
 * Sets up the shared polling context and asks it to check a channel. The constructor fills the
 * context that its siblings reuse, and a device without the extension is merely logged there. The
 * error surfaces later, when checkPollService finds the context still empty.
 */
#include "qmgamewrapper/device/QMNotifyExtension.h"

#include <algorithm>

namespace qmgamewrapper {
namespace {

bool isChannelCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

QMNotifyExtension::QMNotifyExtension(SharedContext& shared, platform::DeviceExtensions& device, const core::Log& log)
    : _shared(shared) {
    log.trace("in QMNotifyExtension Constructor");
    // Whoever fills the context also initialises it, so later objects must not call initExtension
    // again.
    if (shared.extension) {
        return;
    }
    log.trace("Creating extension context.");
    if (const Extension extension(device, EXTENSION_ID); extension.present()) {
        shared.extension = extension;
        shared.extension->call("initExtension");
    } else {
        log.trace("Failed to create extension context.");
    }
}

void QMNotifyExtension::checkPollService(std::string_view channel, std::string_view context) const {
    // The channel is checked before the extension, so a bad name throws std::invalid_argument even
    // on a device that lacks the service.
    if (!std::ranges::all_of(channel, isChannelCharacter)) {
        throw std::invalid_argument("Channel must be alphanumeric, no spaces, periods, symbols, etc.");
    }
    if (!_shared.extension) {
        throw ExtensionMissing("The device has no extension " + std::string(EXTENSION_ID) + ".");
    }
    _shared.extension->call("checkPollService", {channel, context});
}

}  // namespace qmgamewrapper
