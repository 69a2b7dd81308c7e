#pragma once

#include <memory>

#include "qmgamewrapper/stores/IURLHandler.h"
#include "qmgamewrapper/stores/PlatformType.h"

namespace platform {
class Application;
class DeviceExtensions;
}  // namespace platform

namespace qmgamewrapper {

class DebugLog;
class QMGameDataAPI;
class WrapperTools;

/// The ways in which a link can leave the host. All of them must outlive the handler.
struct LinkOpeners {
    platform::Application& application;
    platform::DeviceExtensions& device;
    const WrapperTools& tools;
    QMGameDataAPI& gameData;
    const DebugLog& debug;
};

/// The handler of the platform's store: links of the store's own scheme go to the store, all others to the system.
std::shared_ptr<IURLHandler> makeURLHandler(PlatformType platform, const LinkOpeners& openers);

}  // namespace qmgamewrapper
