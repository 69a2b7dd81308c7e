#pragma once

#include <memory>
#include <optional>

#include "platform/Application.h"
#include "platform/display/TextField.h"
#include "zenth/devtools/ZenthEngineCompiler.h"
#include "zenth/gpu/ZenthStats.h"

namespace zenth {

/// A second window with the engine's counters and a button that publishes the engine's test application to a device.
/// Where the application offers no further windows it does nothing.
class DebuggingWindow {
public:
    DebuggingWindow(platform::Application& application, const platform::Fonts& fonts, const ZenthStats& stats,
                    const PackagingServices& packaging);

private:
    void createWindow(const platform::Fonts& fonts);
    void publishToDevice();

    const ZenthStats& _stats;
    PackagingServices _packaging;
    std::unique_ptr<platform::Window> _window;
    std::shared_ptr<platform::TextField> _text;
    std::optional<ZenthEngineCompiler> _compiler;
    core::Handles _listeners;
};

}  // namespace zenth
