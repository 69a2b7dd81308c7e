#pragma once

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace bench {

/// These throw when there is no such process.
std::chrono::nanoseconds cpuTimeOf(pid_t process);
double residentMebibytesOf(pid_t process);
/// The percentage of one core that the process, with all its threads, takes while `meanwhile` runs.
double cpuPercentOf(pid_t process, const std::function<void()>& meanwhile);
/// Returns once the process has used almost no CPU for a second, or after `IDLE_WAIT` whatever it does.
void waitUntilIdle(pid_t process);

}  // namespace bench
