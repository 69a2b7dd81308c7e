#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Handle.h"

namespace desktop {

/// Sees that every quit ends the program in time, whatever holds the main loop.
///
/// SIGTERM, SIGINT and SIGHUP (a terminal that closes) ask the loop to quit, as the window's close button does. From
/// the moment that a quit is asked for, by a signal or by the loop itself, the orderly end (the last events, the
/// autosave, the teardown) has `GRACE` to finish; a program still running then is ended at once with the exit code
/// that the orderly end would have given. That loses nothing, since every store is replaced atomically.
///
/// Their handler passes them on as a signal that is blocked in the thread that makes the watch, and so in every thread
/// made after, and that the watch reads on a thread of its own. So it must be made before any other thread. A program
/// run meanwhile gets the quit signals as they were, since running it resets their handler and no thread blocks them;
/// a forked copy of the program gets them back as they were before the watch.
class QuitWatch {
public:
    /// Long enough for an orderly end with its last save on a busy machine, short enough that the whole, from a
    /// signal to the process gone, stays within half a second.
    static constexpr auto GRACE = std::chrono::milliseconds(350);

    /// Throws `std::system_error` when the signals cannot be taken.
    QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;
    /// The program then has ended in order: the signals are handled as before.
    ~QuitWatch();

    /// Has `wake` rouse the main loop after each signal, on the watch's own thread, until the handle is cancelled.
    core::Handle wakeWith(std::function<void()> wake);
    /// Whether a signal has asked the program to quit. Any thread.
    [[nodiscard]] bool asked() const { return _asked; }
    /// The orderly end has begun, and gives `exitCode`; only the first call counts.
    void begin(int exitCode);

private:
    using Clock = std::chrono::steady_clock;

    void watch();
    void takeSignals();
    void arm(int exitCode);
    /// For poll, or nothing once the watch is to stop. Ends the program when the time is up.
    [[nodiscard]] std::optional<int> timeout();
    void noteChange() const;

    sigset_t _relayed{};
    sigset_t _before{};
    std::array<struct sigaction, 3> _handledBefore{};
    int _signalFile = -1;
    /// Rouses the watch's thread when the deadline or `_stopping` change.
    int _changeFile = -1;
    std::atomic<bool> _asked = false;
    std::mutex _mutex;
    std::function<void()> _wake;
    std::optional<Clock::time_point> _deadline;
    int _exitCode = 0;
    bool _stopping = false;
    std::thread _watcher;
};

}  // namespace desktop
