#include "desktop/system/QuitWatch.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr std::array QUIT_SIGNALS{SIGTERM, SIGINT, SIGHUP};
constexpr int NO_TIMEOUT = -1;
constexpr std::string_view CUT_SHORT = "error: The game did not finish quitting in time, and was ended\n";

/// The quit signals are passed on as this one, which no thread takes but the watch's, through its signalfd. A real-time
/// one, since nothing that the program loads uses them.
int relaySignal() {
    return SIGRTMAX;
}

sigset_t relaySet() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, relaySignal());
    return signals;
}

// Needs no state, and so reaches the watch from whichever thread the signal lands on.
void relay(int /*signal*/) {
    const int saved = errno;
    kill(getpid(), relaySignal());
    errno = saved;
}

// A forked copy of the program starts without the watch, whose thread it lacks.
void forgetInChild() {
    for (const int signal : QUIT_SIGNALS) {
        std::signal(signal, SIG_DFL);
    }
    const auto relayed = relaySet();
    pthread_sigmask(SIG_UNBLOCK, &relayed, nullptr);
}

void forgetInForkedChildren() {
    [[maybe_unused]] static const bool registered = pthread_atfork(nullptr, nullptr, forgetInChild) == 0;
}

/// Says so on the error output unless that would wait: a reader that has stopped reading it may be what holds the
/// main loop. The output is opened again for that, so that no other writer's way of writing changes.
void sayCutShort() {
    const int output = open("/proc/self/fd/2", O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (output >= 0) {
        [[maybe_unused]] const auto written = write(output, CUT_SHORT.data(), CUT_SHORT.size());
        close(output);
    }
}

int opened(int descriptor, const char* what) {
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), what);
    }
    return descriptor;
}

}  // namespace

QuitWatch::QuitWatch() : _relayed(relaySet()) {
    if (const int error = pthread_sigmask(SIG_BLOCK, &_relayed, &_before); error != 0) {
        throw std::system_error(error, std::generic_category(), "pthread_sigmask");
    }
    try {
        _signalFile = opened(signalfd(-1, &_relayed, SFD_CLOEXEC | SFD_NONBLOCK), "signalfd");
        _changeFile = opened(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd");
        forgetInForkedChildren();
        _watcher = std::thread([this] { watch(); });
    } catch (...) {
        for (const int file : {_signalFile, _changeFile}) {
            if (file >= 0) {
                close(file);
            }
        }
        pthread_sigmask(SIG_SETMASK, &_before, nullptr);
        throw;
    }
    // Restarted calls, so that no other thread sees a signal that is not its business.
    struct sigaction relaying{};
    relaying.sa_handler = relay;
    relaying.sa_flags = SA_RESTART;
    sigemptyset(&relaying.sa_mask);
    for (std::size_t i = 0; i < QUIT_SIGNALS.size(); ++i) {
        sigaction(QUIT_SIGNALS.at(i), &relaying, &_handledBefore.at(i));
    }
}

QuitWatch::~QuitWatch() {
    for (std::size_t i = 0; i < QUIT_SIGNALS.size(); ++i) {
        sigaction(QUIT_SIGNALS.at(i), &_handledBefore.at(i), nullptr);
    }
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    noteChange();
    _watcher.join();
    close(_signalFile);
    close(_changeFile);
    pthread_sigmask(SIG_SETMASK, &_before, nullptr);
}

core::Handle QuitWatch::wakeWith(std::function<void()> wake) {
    const std::scoped_lock lock(_mutex);
    _wake = std::move(wake);
    return core::Handle::onCancel([this] {
        const std::scoped_lock cancelling(_mutex);
        _wake = nullptr;
    });
}

void QuitWatch::begin(int exitCode) {
    arm(exitCode);
    noteChange();
}

void QuitWatch::watch() {
    std::array files{pollfd{.fd = _signalFile, .events = POLLIN, .revents = 0},
                     pollfd{.fd = _changeFile, .events = POLLIN, .revents = 0}};
    while (const auto wait = timeout()) {
        if (poll(files.data(), files.size(), *wait) <= 0) {
            continue;
        }
        if ((files[0].revents & POLLIN) != 0) {
            takeSignals();
        }
        if ((files[1].revents & POLLIN) != 0) {
            eventfd_t changes = 0;
            eventfd_read(_changeFile, &changes);
        }
    }
}

// An orderly quit gives 0 however it was asked for. The main loop may be held; it looks at `asked` when it is not.
void QuitWatch::takeSignals() {
    bool taken = false;
    for (signalfd_siginfo signal{}; read(_signalFile, &signal, sizeof signal) == sizeof signal;) {
        taken = true;
    }
    if (!taken) {
        return;
    }
    _asked = true;
    arm(0);
    const std::scoped_lock lock(_mutex);
    if (_wake) {
        _wake();
    }
}

void QuitWatch::arm(int exitCode) {
    const std::scoped_lock lock(_mutex);
    if (!_deadline) {
        _deadline = Clock::now() + GRACE;
        _exitCode = exitCode;
    }
}

std::optional<int> QuitWatch::timeout() {
    const std::scoped_lock lock(_mutex);
    if (_stopping) {
        return std::nullopt;
    }
    if (!_deadline) {
        return NO_TIMEOUT;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*_deadline - Clock::now()).count();
    if (left <= 0) {
        sayCutShort();
        _exit(_exitCode);
    }
    return static_cast<int>(left);
}

void QuitWatch::noteChange() const {
    eventfd_write(_changeFile, 1);
}

}  // namespace desktop
