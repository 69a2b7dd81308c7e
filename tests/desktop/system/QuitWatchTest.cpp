#include <array>
#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/system/QuitWatch.h"

namespace {

using namespace std::chrono_literals;
using desktop::QuitWatch;

constexpr auto LONGER_THAN_THE_GRACE = QuitWatch::GRACE * 20;
constexpr const char* CUT_SHORT = "did not finish quitting in time";

[[noreturn]] void holdTheLoop() {
    std::this_thread::sleep_for(LONGER_THAN_THE_GRACE);
    std::_Exit(EXIT_FAILURE);
}

TEST(QuitWatchDeathTest, EndsAQuitThatDoesNotFinishInTimeWithTheCodeOfAnOrderlyOne) {
    EXPECT_EXIT(
        {
            QuitWatch watch;
            watch.begin(3);
            watch.begin(4);
            holdTheLoop();
        },
        testing::ExitedWithCode(3), CUT_SHORT);
    // A signal asks the loop to quit and wakes it; a loop that does not answer ends as an orderly quit would.
    EXPECT_EXIT(
        {
            QuitWatch watch;
            std::atomic<bool> woken = false;
            const auto waking = watch.wakeWith([&] { woken = true; });
            kill(getpid(), SIGHUP);
            while (!woken || !watch.asked()) {
                std::this_thread::sleep_for(1ms);
            }
            watch.begin(5);
            holdTheLoop();
        },
        testing::ExitedWithCode(0), CUT_SHORT);
}

/// The signal that ended a forked copy of the test, once it was ready.
int signalThatEndsAForkedCopy(int signal) {
    std::array<int, 2> ready{};
    EXPECT_EQ(pipe(ready.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        std::ignore = write(ready[1], "!", 1);
        pause();
        _exit(EXIT_FAILURE);
    }
    char byte = 0;
    std::ignore = read(ready[0], &byte, 1);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool handledByDefault(int signal) {
    struct sigaction action{};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

TEST(QuitWatch, LeavesAQuitThatFinishesInTimeAndGivesTheSignalsBack) {
    {
        QuitWatch watch;
        EXPECT_FALSE(handledByDefault(SIGTERM));
        EXPECT_EQ(signalThatEndsAForkedCopy(SIGTERM), SIGTERM);
        watch.begin(3);
    }
    std::this_thread::sleep_for(QuitWatch::GRACE * 2);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_TRUE(handledByDefault(signal)) << signal;
    }
    sigset_t blocked;
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&blocked, SIGRTMAX), 0);
}

// As the web view's plug-in runs its helpers: with the mask of the thread that runs them.
TEST(QuitWatch, LeavesEachQuitSignalToAProgramRunMeanwhile) {
    const QuitWatch watch;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::array<char*, 3> command{const_cast<char*>("sleep"), const_cast<char*>("600"), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawnp(&child, command[0], nullptr, nullptr, command.data(), environ), 0);
        // Until it has run, the child still shares the program's handler.
        for (std::string name; name != "sleep"; std::this_thread::sleep_for(1ms)) {
            std::getline(std::ifstream(fmt::format("/proc/{}/comm", child)), name);
        }
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
}

}  // namespace
