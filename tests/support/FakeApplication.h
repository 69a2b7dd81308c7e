#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "platform/Application.h"

namespace support {

class FakeApplication final : public platform::Application {
public:
    struct OpenWindow {
        platform::WindowOptions options;
        platform::Stage* stage;
    };

    FakeApplication(core::EventLoop& loop, platform::Stage& stage) : _loop(loop), _stage(stage) {}

    /// `exiting` fires, once, as the loop's next event.
    void exit(int code = 0) override;
    void fail(const std::string& message) override;
    void openLink(const std::string& link) override { links.push_back(link); }
    void setKeepAwake(bool awake) override { keepAwake = awake; }
    void resizeMainWindow(core::Size size) override;
    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions& options) override;
    [[nodiscard]] std::optional<std::string> orientation() const override { return deviceOrientation; }
    void setOrientation(const std::string& orientation) override;

    void activate();
    void deactivate();
    void invoke(const std::vector<std::string>& arguments = {});
    /// Offers the key to the application's listeners and then to the stage, and gives what they made of it.
    platform::KeyEvent pressKey(int keyCode, char32_t charCode = 0);
    platform::KeyEvent pressBack() { return pressKey(platform::keys::BACK); }

    bool offersWindows = true;
    std::optional<std::string> deviceOrientation;

    std::optional<int> exitCode;
    std::optional<std::string> failure;
    std::vector<std::string> links;
    bool keepAwake = false;
    /// The further windows that are open now, oldest first.
    std::vector<OpenWindow> windows;

private:
    core::EventLoop& _loop;
    platform::Stage& _stage;
    core::Timer _exit;
};

}  // namespace support
