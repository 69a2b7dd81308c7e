/*
 * Offers time behind an interface, so that code can be given a clock other than the system's.
 * Durations are whole microseconds.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace core {

using Duration = std::chrono::microseconds;

// Keeps the fraction: 1500 microseconds give 1.5.
constexpr double toMilliseconds(Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class Clock {
public:
    virtual ~Clock() = default;

    /// The time since the program started; never goes back.
    [[nodiscard]] virtual Duration now() const = 0;
    /// Milliseconds since 1970-01-01 UTC.
    [[nodiscard]] virtual std::int64_t epochMilliseconds() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] Duration now() const override;
    [[nodiscard]] std::int64_t epochMilliseconds() const override;

private:
    // Taken when the object is built, so two clocks built at different moments disagree on
    // `now()`.
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace core
