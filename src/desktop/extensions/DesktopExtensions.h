#pragma once

#include <filesystem>
#include <memory>

#include "core/EventLoop.h"
#include "platform/DeviceExtensions.h"
#include "platform/io/BuildValues.h"

namespace desktop {

/// The desktop's one extension, the device log, and before it those of the plug-in that the build may name.
class DesktopExtensions final : public platform::DeviceExtensions {
public:
    /// A plug-in that cannot be started is logged and left out.
    DesktopExtensions(core::EventLoop& loop, const core::Log& log, const platform::BuildValues& build,
                      const std::filesystem::path& applicationFolder);

    platform::ExtensionContext* find(std::string_view id) override;

private:
    std::unique_ptr<platform::ExtensionContext> _deviceLog;
    std::unique_ptr<platform::DeviceExtensions> _plugIn;
};

}  // namespace desktop
