#pragma once

#include <optional>
#include <string_view>

#include "core/Log.h"
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The device's service that polls notification channels, one object to a channel. The objects share one context,
/// which the first of them makes; while the device lacks the extension, each new object tries again.
class QMNotifyExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "com.quillmoor.qmnotifyservice";

    /// The context that every object of a run shares; it lives as long as the objects that use it.
    struct SharedContext {
        std::optional<Extension> extension;
    };

    QMNotifyExtension(SharedContext& shared, platform::DeviceExtensions& device, const core::Log& log);

    /// Throws for a channel that is not all letters, digits and underscores, and when the extension is missing or
    /// fails.
    void checkPollService(std::string_view channel, std::string_view context) const;

private:
    const SharedContext& _shared;
};

}  // namespace qmgamewrapper
