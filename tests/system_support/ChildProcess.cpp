/*
 * Forks and runs a command with both output streams going to one file in a temporary folder, and
 * polls for what the test waits on. The first poll that finds the process ended reaps it and keeps
 * its exit code, on which later answers rest. Destruction kills and reaps the process before the
 * folder goes.
 */
#include "system_support/ChildProcess.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

constexpr int SIGNAL_EXIT_BASE = 128;
constexpr int CANNOT_RUN = 127;

std::vector<std::string> environmentWith(const Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            entries.push_back(name + "=" + *value);
        }
    }
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (auto& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

bool eventually(const std::function<bool()>& condition, core::Duration patience) {
    // The condition is asked before the clock, so it gets one try even with no patience, and a
    // slow condition can overrun the time.
    for (const core::SystemClock clock; !condition(); std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        if (clock.now() > patience) {
            return false;
        }
    }
    return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& environment) {
    // The pointer arrays only point into these strings, which must therefore last until the exec.
    // They are built before the fork, so that the child need not allocate.
    auto words = command;
    auto entries = environmentWith(environment);
    const auto arguments = pointersTo(words);
    const auto variables = pointersTo(entries);
    const auto outputFile = _folder.write("output", "");
    _id = fork();
    if (_id < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies that dup2 makes lack the close-on-exec flag, so the program keeps its two
        // streams but not this descriptor.
        const int output = open(outputFile.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvpe(arguments[0], arguments.data(), variables.data());
        // Reached only when the exec fails. It skips the exit handlers and buffered output that
        // the child has copied from the test.
        _exit(CANNOT_RUN);
    }
}

ChildProcess::~ChildProcess() {
    signal(SIGKILL);
    std::ignore = waitForExit();
}

std::string ChildProcess::output() const {
    std::ostringstream text;
    text << std::ifstream(_folder / "output").rdbuf();
    return text.str();
}

bool ChildProcess::running() {
    if (int status = 0; !_exitCode && waitpid(_id, &status, WNOHANG) == _id) {
        _exitCode = WIFSIGNALED(status) ? SIGNAL_EXIT_BASE + WTERMSIG(status) : WEXITSTATUS(status);
    }
    return !_exitCode;
}

void ChildProcess::signal(int number) {
    // Until it is reaped, an ended process keeps its id, so the signal cannot reach a stranger
    // that was given the same number.
    if (running()) {
        kill(_id, number);
    }
}

std::optional<int> ChildProcess::waitForExit(core::Duration patience) {
    return eventually([this] { return !running(); }, patience) ? _exitCode : std::nullopt;
}

std::optional<double> ChildProcess::peakResidentMib() const {
    constexpr double KIB_PER_MIB = 1024;
    std::ifstream status("/proc/" + std::to_string(_id) + "/status");
    std::string field;
    // An ended process has no such field, even before it is reaped. A value of 204800 KiB gives
    // 200.
    while (status >> field) {
        if (field == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / KIB_PER_MIB;
        }
    }
    return std::nullopt;
}

}  // namespace support
