/*
 * Uses the steady clock for elapsed time, which setting the machine's clock does not disturb, and
 * the system clock for the date.
 */
#include "core/Clock.h"

namespace core {

Duration SystemClock::now() const {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - _start);
}

std::int64_t SystemClock::epochMilliseconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace core
