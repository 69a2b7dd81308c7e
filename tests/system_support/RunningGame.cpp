/*
 * Starts the game in a home folder of its own on a virtual display, then works it from outside,
 * through xdotool, screenshots and its output. The command and environment are made from the
 * options before the process starts, and both use files in that home. Pointer actions go through
 * pointAt, which finds the window afresh, and waits poll in real time. Stalling is a separate
 * path: it stops the process that reads the error output and fills the pipe between them.
 */
#include "system_support/RunningGame.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "core/Text.h"
#include "desktop/paint/SdlImageCodec.h"
#include "platform/PictureBudget.h"
#include "platform/io/Files.h"

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr int DRAG_STEPS = 4;
constexpr const char* OUTPUT_PIPE = "output.pipe";
constexpr const char* OUTPUT_READER = "output.reader";
/// In /proc/PID/syscall, of a thread inside write(2, ...).
constexpr std::string_view WRITING_ERROR_OUTPUT = "1 0x2 ";

// xdotool is given whole pixels; 99.6 becomes "100".
std::string whole(double number) {
    return std::to_string(std::lround(number));
}

/// A reader of the pipe copies it to the output, and leaves its process id beside it.
std::vector<std::string> throughStallablePipe(const TemporaryFolder& home) {
    const auto pipe = home / OUTPUT_PIPE;
    if (mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR) != 0) {
        throw std::system_error(errno, std::generic_category(), "mkfifo");
    }
    // The home folder is the script's $0 and the game's command its "$@". The cat in the
    // background inherits the process's output file, so errors still arrive there. The exec keeps
    // the shell's process id, so signals and /proc lookups by that id reach the game itself.
    return {
        "/bin/sh", "-c",
        fmt::format(R"(cat "$0/{}" & echo $! >"$0/{}"; exec "$@" 2>"$0/{}")", OUTPUT_PIPE, OUTPUT_READER, OUTPUT_PIPE),
        home.path()};
}

std::vector<std::string> commandFor(const GameOptions& options, const TemporaryFolder& home) {
    // With a pipe, the shell's words come first and the game's own follow as the script's
    // arguments.
    auto command = options.stallableOutput ? throughStallablePipe(home) : std::vector<std::string>{};
    command.push_back(options.program.empty() ? fs::path(PROGRAM_FILE) : options.program);
    if (!options.defaultFolders) {
        command.insert(command.end(), {"--app", options.applicationFolder, "--storage",
                                       options.storageFolder.empty() ? home / "storage" : options.storageFolder});
    }
    if (options.size) {
        command.push_back(fmt::format("--size={}x{}", options.size->width, options.size->height));
    }
    if (options.trace) {
        command.emplace_back("--trace");
    }
    return command;
}

Environment environmentFor(const VirtualDisplay& display, const GameOptions& options, const TemporaryFolder& home) {
    // Stands in for the desktop's link opener by coming first in PATH, and appends each argument
    // as a line to the file that openedLinks reads.
    const auto opener = home.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >>\"$HOME/links\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    auto environment = options.environment;
    // An insert leaves names that are already there, so what the options set wins over these
    // values.
    environment.insert({{"DISPLAY", display.name()},
                        {"HOME", home.path()},
                        {"PATH", opener.parent_path().string() + ":" + std::getenv("PATH")},
                        {"SDL_VIDEODRIVER", "x11"},
                        {"SDL_AUDIODRIVER", "absent"},
                        {"NO_AT_BRIDGE", "1"}});
    // A name without a value is taken out of what the game inherits, so the tester's own desktop
    // session does not reach it.
    for (const auto* name : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "DBUS_SESSION_BUS_ADDRESS", "XMODIFIERS", "SDL_NO_SIGNAL_HANDLERS"}) {
        environment.emplace(name, std::nullopt);
    }
    return environment;
}

}  // namespace

fs::path editionFolder(std::string_view name) {
    return fs::path(EDITIONS_FOLDER) / name;
}

RunningGame::RunningGame(const VirtualDisplay& display, const GameOptions& options)
    : _display(display), _process(commandFor(options, _home), environmentFor(display, options, _home)) {}

std::vector<std::string> RunningGame::openedLinks() const {
    auto links = core::split(platform::readTextFile(_home / "links").value_or(""), '\n');
    // Each link ends in a line break, so the piece after the last one is empty and not a link.
    links.pop_back();
    return links;
}

VirtualDisplay::Window RunningGame::window() {
    // The end of the process also ends the wait, so a crash at the start is reported at once and
    // not after the full patience.
    if (!eventually([this] { return !_process.running() || !_display.windows().empty(); }) || !_process.running()) {
        throw std::runtime_error("The game has no window. Its output:\n" + output());
    }
    return _display.window();
}

bool RunningGame::waitForOutput(std::string_view part, core::Duration patience) {
    // The search begins after the last match: a part of 9 characters found at 20 makes the next
    // search begin at 29, so one line cannot satisfy two waits.
    const auto place = [&] { return output().find(part, _outputSeen); };
    std::ignore = eventually([&] { return place() != std::string::npos || !_process.running(); }, patience);
    // Looks once more, since the game may have written the part and ended between the two checks
    // of the last poll.
    const auto found = place();
    if (found != std::string::npos) {
        _outputSeen = found + part.size();
    }
    return found != std::string::npos;
}

bool RunningGame::waitForPicture(const std::function<bool(const core::Image&)>& wanted, core::Duration patience) {
    return eventually([&] { return wanted(screenshot()); }, patience);
}

core::Image RunningGame::waitUntilStill(core::Duration time) {
    core::Image last;
    core::SystemClock unchanged;
    const bool still = waitForPicture([&](const core::Image& picture) {
        // A changed picture restarts the clock, so only an unbroken run of equal ones lasting the
        // given time counts. The empty picture at the start differs from the first capture, which
        // begins the count.
        if (picture != last) {
            last = picture;
            unchanged = {};
        }
        return unchanged.now() >= time;
    });
    if (!still) {
        throw std::runtime_error("The picture keeps changing");
    }
    return last;
}

void RunningGame::saveScreenshot(const fs::path& png) {
    const core::Log log;
    platform::PictureBudget budget(log);
    platform::writeFileAtomically(png, desktop::SdlImageCodec(budget).encodePng(screenshot()));
}

void RunningGame::move(core::Point point) {
    pointAt(point);
}

void RunningGame::press(core::Point point) {
    pointAt(point, {"mousedown", "1"});
}

void RunningGame::release(core::Point point) {
    pointAt(point, {"mouseup", "1"});
}

void RunningGame::click(core::Point point) {
    pointAt(point, {"mousedown", "1", "mouseup", "1"});
}

void RunningGame::drag(core::Point from, core::Point to) {
    press(from);
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        // From 0 to 100 the pointer stops at 25, 50, 75 and 100, so the game sees movement between
        // press and release.
        move(from + (to - from) * (1.0 * step / DRAG_STEPS));
    }
    release(to);
}

void RunningGame::pressKey(const std::string& key) {
    _display.xdotool({"key", key});
}

void RunningGame::type(const std::string& text) {
    _display.xdotool({"type", "--", text});
}

void RunningGame::resize(core::Size size) {
    const auto id = std::to_string(window().id);
    _display.xdotool({"windowmove", id, "0", "0", "windowsize", id, whole(size.width), whole(size.height)});
}

void RunningGame::setFocused(bool focused) {
    focused ? _display.xdotool({"windowfocus", std::to_string(window().id)}) : _display.dropFocus();
}

RunningGame::~RunningGame() {
    // A stopped reader must run again to see the pipe's end, and so to finish. This comes before
    // the process member is destroyed, which kills the game.
    if (_outputReader) {
        ::kill(*_outputReader, SIGCONT);
    }
}

void RunningGame::stallOutput(bool stalled) {
    if (!_outputReader) {
        // The program's end of the pipe opens only once the reader's has.
        std::optional<std::string> reader;
        const auto connected = [&] {
            std::error_code unread;
            // The game's descriptor 2 leads to the pipe only after the shell's redirection. The id
            // file is checked as well, since it exists empty before the shell has written the
            // number.
            return fs::read_symlink(fmt::format("/proc/{}/fd/2", _process.id()), unread) == _home / OUTPUT_PIPE &&
                   (reader = platform::readTextFile(_home / OUTPUT_READER)) && !reader->empty();
        };
        if (!eventually(connected)) {
            throw std::runtime_error("The game's output has no reader");
        }
        // Kept from here on, so later calls skip the search and the destructor knows whom to wake.
        _outputReader = std::stoi(*reader);
    }
    ::kill(*_outputReader, stalled ? SIGSTOP : SIGCONT);
    if (!stalled) {
        return;
    }
    // A stop is delivered in its own time, and a reader that still reads would make room again.
    const auto stopped = [&] {
        std::ifstream status(fmt::format("/proc/{}/status", *_outputReader));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("State:")) {
                return core::contains(line, "(stopped)");
            }
        }
        return false;
    };
    if (!eventually(stopped)) {
        throw std::runtime_error("The game's output reader does not stop");
    }
    // Without blocking, a write to the full pipe fails, which ends the loops below; otherwise the
    // test itself would hang. The stopped reader still holds its end, so the open succeeds.
    const int pipe = open((_home / OUTPUT_PIPE).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pipe < 0) {
        throw std::system_error(errno, std::generic_category(), "open");
    }
    // Whole lines while they fit, then single bytes, so that not even a short line has room.
    const std::string filler = std::string(PIPE_BUF - 1, '~') + "\n";
    // A write of at most PIPE_BUF bytes goes in whole or not at all. The pointer counts back from
    // the filler's end, so the single bytes are line breaks.
    for (const std::size_t size : {filler.size(), std::size_t{1}}) {
        while (write(pipe, filler.data() + filler.size() - size, size) > 0) {
        }
    }
    close(pipe);
}

bool RunningGame::waitsToWrite() const {
    std::string call;
    std::getline(std::ifstream(fmt::format("/proc/{}/syscall", _process.id())), call);
    // The kernel's line begins with the call's number and first argument. For a thread that is not
    // blocked it reads "running", which does not match.
    return call.starts_with(WRITING_ERROR_OUTPUT);
}

std::optional<int> RunningGame::closeWindow() {
    _display.close(window());
    return _process.waitForExit();
}

std::optional<int> RunningGame::kill(int signal) {
    // A game that SIGTERM ends without handling it gives 128 + 15 = 143; one that handles the
    // signal gives its own exit code.
    _process.signal(signal);
    return _process.waitForExit();
}

void RunningGame::pointAt(core::Point point, const std::vector<std::string>& then) {
    // With the window at (100, 50), the point (200, 200) is (300, 250) on the screen.
    const auto onScreen = window().area.topLeft() + point;
    std::vector<std::string> arguments{"mousemove", whole(onScreen.x), whole(onScreen.y)};
    // Movement and buttons share one xdotool call, so they arrive in order with no other process
    // started between them.
    arguments.insert(arguments.end(), then.begin(), then.end());
    _display.xdotool(arguments);
}

}  // namespace support
