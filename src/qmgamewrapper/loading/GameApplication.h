#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Handle.h"
#include "core/Signal.h"
#include "platform/Application.h"
#include "platform/Platform.h"

namespace qmgamewrapper {

/// The application as a game module sees it: the host's own, except that a game that cannot go on tells the host,
/// which decides what becomes of the program, rather than ending it.
class GameApplication final : public platform::Application {
public:
    explicit GameApplication(const platform::Platform& host);
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    /// The host's platform with this application in it: what the module is given.
    [[nodiscard]] const platform::Platform& platform() const { return _platform; }
    /// The module hears nothing more of the host's application.
    void detach() { _relays.clear(); }

    void exit(int code) override { _host.exit(code); }
    void fail(const std::string& message) override { failed.emit(message); }
    void openLink(const std::string& link) override { _host.openLink(link); }
    void setKeepAwake(bool awake) override { _host.setKeepAwake(awake); }
    void resizeMainWindow(core::Size size) override { _host.resizeMainWindow(size); }
    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions& options) override {
        return _host.openWindow(options);
    }
    [[nodiscard]] std::optional<std::string> orientation() const override { return _host.orientation(); }
    void setOrientation(const std::string& orientation) override { _host.setOrientation(orientation); }

    /// Carries why the game cannot go on. It may fire from inside the module's own code, and during its start.
    core::Signal<const std::string&> failed;

private:
    platform::Application& _host;
    platform::Platform _platform;
    core::Handles _relays;
};

}  // namespace qmgamewrapper
