#pragma once

#include <string_view>

#include "core/Log.h"
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The device's service that polls notification channels. One object serves every channel: making it starts the
/// extension, and throws if that fails.
class QMNotifyExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "com.quillmoor.qmnotifyservice";

    QMNotifyExtension(platform::DeviceExtensions& device, const core::Log& log);

    /// Throws for a channel that is not all letters, digits and underscores, and when the extension is missing or
    /// fails.
    void checkPollService(std::string_view channel, std::string_view context) const;

private:
    Extension _extension;
};

}  // namespace qmgamewrapper
