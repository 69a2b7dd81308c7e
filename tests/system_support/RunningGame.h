#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "system_support/VirtualDisplay.h"

namespace support {

/// The folder of a built edition.
std::filesystem::path editionFolder(std::string_view name);

struct GameOptions {
    /// Empty for the built one.
    std::filesystem::path program;
    /// Leaves out --app and --storage, so that the program finds its edition and its storage itself.
    bool defaultFolders = false;
    std::filesystem::path applicationFolder = editionFolder("desktop");
    /// Empty for a new empty folder. Give two runs the same one to resume.
    std::filesystem::path storageFolder;
    std::optional<core::Size> size;
    bool trace = true;
    /// Such as JIGSAW_SERVICES.
    Environment environment;
    /// The error output passes through a pipe whose reader `stallOutput` can stop, as a pager that waits or a
    /// terminal that the player has paused would.
    bool stallableOutput = false;
};

/// The real program on a virtual display, without sound. Links are recorded rather than opened.
/// Points are in the main window's pixels.
class RunningGame {
public:
    explicit RunningGame(const VirtualDisplay& display, const GameOptions& options = {});
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    /// A stalled output reads on, so that its reader ends with the program.
    ~RunningGame();

    [[nodiscard]] ChildProcess& process() { return _process; }
    [[nodiscard]] std::string output() const { return _process.output(); }
    [[nodiscard]] std::vector<std::string> openedLinks() const;
    /// Waits for the window to appear; throws, with the output, if the program ends instead.
    [[nodiscard]] VirtualDisplay::Window window();

    /// Waits for output that contains `part` and comes after whatever the last such wait found.
    [[nodiscard]] bool waitForOutput(std::string_view part, core::Duration patience = PATIENCE);
    [[nodiscard]] bool waitForPicture(const std::function<bool(const core::Image&)>& wanted,
                                      core::Duration patience = PATIENCE);
    /// Waits until the window has shown one picture for `time`, and gives that; throws if it never does.
    core::Image waitUntilStill(core::Duration time = std::chrono::milliseconds(300));
    [[nodiscard]] core::Image screenshot() { return _display.capture(window().area); }
    void saveScreenshot(const std::filesystem::path& png);

    void move(core::Point point);
    void press(core::Point point);
    void release(core::Point point);
    void click(core::Point point);
    /// Presses, moves there in a few steps, and releases.
    void drag(core::Point from, core::Point to);
    /// By xdotool's name for it, such as "Escape" or "Return".
    void pressKey(const std::string& key);
    void type(const std::string& text);
    void resize(core::Size size);
    void setFocused(bool focused);

    /// Stops reading the error output and fills its pipe, so that the program's next write to it waits; or reads on.
    /// Needs `stallableOutput`.
    void stallOutput(bool stalled);
    /// Whether the program's main thread is waiting to write to its error output.
    [[nodiscard]] bool waitsToWrite() const;

    /// These give the exit code, or nothing if the program goes on.
    [[nodiscard]] std::optional<int> closeWindow();
    std::optional<int> kill(int signal);

private:
    void pointAt(core::Point point, const std::vector<std::string>& then = {});

    const VirtualDisplay& _display;
    TemporaryFolder _home;
    ChildProcess _process;
    std::size_t _outputSeen = 0;
    /// Of the error output's reader, once it has been stalled.
    std::optional<pid_t> _outputReader;
};

}  // namespace support
