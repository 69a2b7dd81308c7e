#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/system/PackageDescription.h"
#include "desktop/system/QuitWatch.h"
#include "desktop/system/UvProcesses.h"
#include "desktop/window/Display.h"
#include "desktop/window/FramePacer.h"
#include "desktop/window/StageWindow.h"
#include "platform/Application.h"

namespace desktop {

/// The program's windows, and the main loop that serves them.
class DesktopApplication final : public platform::Application {
public:
    /// `size` takes the place of the description's, and is not shrunk to fit the screen. The quit watch hears of
    /// every quit, and its signals quit. Throws `platform::GpuError` where no window can be drawn.
    DesktopApplication(core::EventLoop& loop, const core::Log& log, const PangoFonts& fonts, UvProcesses& processes,
                       QuitWatch& quitWatch, const PackageDescription& description, std::optional<core::Size> size);

    [[nodiscard]] StageWindow& mainWindow() { return _main; }
    /// Gives the exit code once the program has quit; after `fail` it throws the message as `std::runtime_error`.
    int run();

    void exit(int code = 0) override;
    void fail(const std::string& message) override;
    void openLink(const std::string& link) override;
    void setKeepAwake(bool awake) override;
    void resizeMainWindow(core::Size size) override;
    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions& options) override;
    [[nodiscard]] std::optional<std::string> orientation() const override { return std::nullopt; }
    void setOrientation(const std::string& /*orientation*/) override {}

private:
    class FurtherWindow;

    void sleepUntilDue() const;
    void giveBackFreedMemory();
    void handleEvents();
    void handle(const SDL_Event& event);
    void followFocus();
    void replaceDevices();
    void runDueFrames();
    void runFrame();
    [[nodiscard]] bool warmingUp() const;
    [[nodiscard]] StageWindow* windowFor(const SDL_Event& event);

    core::EventLoop& _loop;
    const core::Log& _log;
    const PangoFonts& _fonts;
    UvProcesses& _processes;
    QuitWatch& _quitWatch;
    bool _offersWindows;
    Display _display;
    /// While SDL's events are there to be woken by.
    core::Handle _waking;
    StageWindow _main;
    std::vector<StageWindow*> _windows{&_main};
    FramePacer _pacer;
    bool _wasStill = false;
    core::Duration _lastEvent{};
    bool _active = true;
    bool _focusMoved = false;
    std::optional<int> _exitCode;
    std::optional<std::string> _failure;
    core::Connection _keys;
};

}  // namespace desktop
