/*
 * Measures a process by its pid: CPU time from its POSIX clock, resident memory from `/proc`.
 * `waitUntilIdle` and `cpuPercentOf` both subtract two readings of `cpuTimeOf`, so a process that
 * ends in between makes them throw.
 */
#include "bench/frame/Usage.h"

#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <unistd.h>

namespace bench {

std::chrono::nanoseconds cpuTimeOf(pid_t process) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        throw std::runtime_error("The process has ended");
    }
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double residentMebibytesOf(pid_t process) {
    long pages = 0;
    long residentPages = 0;
    if (!(std::ifstream(fmt::format("/proc/{}/statm", process)) >> pages >> residentPages)) {
        throw std::runtime_error("The process has ended");
    }
    // `statm` counts in pages: 25600 resident pages of 4096 bytes give 100 MiB.
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1U << 20U);
}

void waitUntilIdle(pid_t process) {
    constexpr auto SPELL = std::chrono::seconds(1);
    constexpr auto IDLE_WAIT = std::chrono::seconds(10);
    constexpr auto ALMOST_NONE = std::chrono::milliseconds(2);
    for (auto waited = std::chrono::seconds(0); waited < IDLE_WAIT; waited += SPELL) {
        const auto before = cpuTimeOf(process);
        std::this_thread::sleep_for(SPELL);
        // 2 ms in a spell of one second is 0.2 % of a core.
        if (cpuTimeOf(process) - before <= ALMOST_NONE) {
            return;
        }
    }
}

double cpuPercentOf(pid_t process, const std::function<void()>& meanwhile) {
    const auto start = std::chrono::steady_clock::now();
    const auto cpuAtStart = cpuTimeOf(process);
    meanwhile();
    // Several busy threads can pass 100: 3 s of CPU time in 2 s gives 150.
    return 100.0 * (cpuTimeOf(process) - cpuAtStart) / (std::chrono::steady_clock::now() - start);
}

}  // namespace bench
