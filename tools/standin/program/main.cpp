#include <csignal>
#include <cstdlib>
#include <span>
#include <system_error>

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "standin/StandInServices.h"

namespace {

constexpr const char* USAGE =
    "Usage: jigsaw-services [--files FOLDER] [--] COMMAND [ARGUMENT...]\n"
    "Runs the command with JIGSAW_SERVICES set to the address of the stand-in web services.\n";

// As in a shell.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NOT_STARTED = 127;
constexpr int EXIT_SIGNAL_BASE = 128;

sigset_t signalSet(std::initializer_list<int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : signals) {
        sigaddset(&set, signal);
    }
    return set;
}

/// The command gets back the signals that this program blocks and the server ignores.
pid_t spawn(char** command) {
    const auto none = signalSet({});
    const auto ignored = signalSet({SIGPIPE});
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &ignored);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int error = posix_spawnp(&child, command[0], nullptr, &attributes, command, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), command[0]);
    }
    return child;
}

/// Passes requests to stop on to the child, so that the services last through its orderly quit.
int waitFor(pid_t child, const sigset_t& signals) {
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (int signal = 0; sigwait(&signals, &signal) == 0 && signal != SIGCHLD) {
            kill(child, signal);
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_SIGNAL_BASE + WTERMSIG(status);
}

int run(const std::filesystem::path& files, char** command) {
    // Blocked before the server's threads start, so that only `waitFor` takes them.
    const auto signals = signalSet({SIGCHLD, SIGHUP, SIGINT, SIGTERM});
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    tools::StandInServices services;
    services.serveFolder(files);
    setenv("JIGSAW_SERVICES", services.address().c_str(), 1);
    return waitFor(spawn(command), signals);
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = std::span(argv, argc).subspan(1);
    std::filesystem::path files;
    if (arguments.size() >= 2 && std::string_view(arguments[0]) == "--files") {
        files = arguments[1];
        arguments = arguments.subspan(2);
    }
    if (!arguments.empty() && std::string_view(arguments[0]) == "--") {
        arguments = arguments.subspan(1);
    }
    if (arguments.empty() || arguments[0][0] == '-') {
        fmt::print(stderr, USAGE);
        return EXIT_USAGE;
    }
    try {
        return run(files, arguments.data());
    } catch (const std::exception& error) {
        fmt::print(stderr, "jigsaw-services: {}\n", error.what());
        return EXIT_NOT_STARTED;
    }
}
