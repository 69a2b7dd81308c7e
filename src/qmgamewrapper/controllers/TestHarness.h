#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class Application;
class Fonts;
class TextField;
class Window;
}  // namespace platform

namespace qmgamewrapper {

class ICommand;

/// The test console: a second window with the wrapper's log and a button for each command. Where the runtime
/// offers no further windows, nothing shows.
class TestHarness {
public:
    TestHarness(platform::Application& application, const platform::Fonts& fonts,
                const std::vector<std::shared_ptr<ICommand>>& commands);
    ~TestHarness();

    /// Any level but 0 shows as an error.
    void log(std::string_view message, int level);

private:
    std::shared_ptr<platform::TextField> _txtConsole;
    std::unique_ptr<platform::Window> _winConsole;
};

}  // namespace qmgamewrapper
