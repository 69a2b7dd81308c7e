#include "qmgamewrapper/device/QMNotifyExtension.h"

#include <algorithm>

namespace qmgamewrapper {
namespace {

bool isChannelCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

QMNotifyExtension::QMNotifyExtension(platform::DeviceExtensions& device, const core::Log& log)
    : _extension(device, EXTENSION_ID) {
    log.trace("in QMNotifyExtension Constructor");
    log.trace("Creating extension context.");
    if (_extension.present()) {
        _extension.call("initExtension");
    } else {
        log.trace("Failed to create extension context.");
    }
}

void QMNotifyExtension::checkPollService(std::string_view channel, std::string_view context) const {
    if (!std::ranges::all_of(channel, isChannelCharacter)) {
        throw std::invalid_argument("Channel must be alphanumeric, no spaces, periods, symbols, etc.");
    }
    _extension.call("checkPollService", {channel, context});
}

}  // namespace qmgamewrapper
