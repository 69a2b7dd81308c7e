#include <csignal>
#include <cstddef>
#include <future>

#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>

#include "standin/StandInServices.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;

// A death by signal is reported as 128 plus the signal's number, as shells do; with SIGSYS at 31,
// as on x86-64, that is 159.
constexpr int KILLED_BY_THE_FILTER = 128 + SIGSYS;

/// Runs `test` on a thread whose child processes the kernel stops dead as soon as they ask for an IPv4 or IPv6
/// socket, whichever library does so. The display is reached through a local socket.
void withoutInternetSockets(const std::function<void()>& test) {
    // A filter can't be taken off again and passes to child processes, so it goes on a thread that
    // ends with the test. The game must be started inside `test`, while the fixture's display and
    // services, made before on another thread, stay unfiltered. get() waits for the thread and
    // passes on its exceptions.
    std::async(std::launch::async, [&] {
        // Jumps count from the next step. A call other than socket() skips three steps to ALLOW.
        // For socket(), the first argument is loaded: AF_INET skips two and AF_INET6 one, both
        // landing on TRAP, and other families fall through to ALLOW. A step added or removed in
        // between shifts these numbers.
        sock_filter steps[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        };
        const sock_fprog filter{std::size(steps), steps};
        // Without this the kernel lets only a privileged process install a filter. A failed
        // assertion leaves the lambda, so `test` never runs unfiltered.
        ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
        ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0);
        test();
    }).get();
}

struct Network : testing::Test {
    [[nodiscard]] GameOptions edition(std::string_view name) const {
        return {.applicationFolder = editionFolder(name), .environment = {{"JIGSAW_SERVICES", services.address()}}};
    }

    VirtualDisplay display;
    tools::StandInServices services;
};

TEST_F(Network, TheEditionsForPlayersOpenNoConnection) {
    withoutInternetSockets([this] {
        for (const auto* name : {"desktop", "portrait"}) {
            SCOPED_TRACE(name);
            RunningGame game(display, edition(name));
            ASSERT_TRUE(game.waitForOutput("main_menu")) << game.output();
            // Waiting past the main menu also catches a connection that is opened a little later.
            game.waitUntilStill();
            EXPECT_EQ(game.closeWindow(), 0) << game.output();
        }
        // The proof that the filter bites.
        EXPECT_EQ(RunningGame(display, edition("showcase")).process().waitForExit(), KILLED_BY_THE_FILTER);
    });
}

TEST_F(Network, AStoreBuildReportsItsStartAndItsInstallation) {
    RunningGame game(display, edition("showcase"));
    const auto heard = [this](std::string_view path, std::string_view field) {
        std::vector<std::string> values;
        for (const auto& request : services.requests(path)) {
            values.push_back(request.field(field));
        }
        return values;
    };
    const auto statistics = [&] { return heard("/gamedata/api/logStat", "stat"); };
    // Only 8 is waited for. The checks that follow look once, so the other reports must have
    // arrived by the time that it does.
    ASSERT_TRUE(eventually([&] { return std::ranges::count(statistics(), "8") > 0; })) << game.output();
    EXPECT_THAT(statistics(), testing::IsSupersetOf({"36", "1"}));
    EXPECT_THAT(heard("/gamedata/api/logInstall", "context"), testing::ElementsAre("googleplay"));
    EXPECT_EQ(services.requests("/settings/").at(0).header("dso-kova"), "simulated-device-1");
    EXPECT_EQ(game.closeWindow(), 0) << game.output();
}

}  // namespace
