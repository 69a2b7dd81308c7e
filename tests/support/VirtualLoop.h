#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"

namespace support {

/// A clock that moves only when told to.
class VirtualClock final : public core::Clock {
public:
    static constexpr std::int64_t START_EPOCH_MILLISECONDS = 1'700'000'000'000;

    [[nodiscard]] core::Duration now() const override { return time; }
    [[nodiscard]] std::int64_t epochMilliseconds() const override;

    core::Duration time{};
};

/// A log that keeps its lines.
class RecordingLog final : public core::Log {
public:
    RecordingLog();

    /// How many lines, of either level, contain `part`.
    [[nodiscard]] int count(std::string_view part) const;
    [[nodiscard]] bool has(std::string_view part) const { return count(part) > 0; }

    /// For a loop that would fill the memory with lines.
    void stopRecording() { _recording.cancel(); }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    core::Connection _recording;
};

/// An event loop on which time costs nothing.
class VirtualLoop {
public:
    static constexpr core::Duration FRAME_TIME{16'667};

    /// Runs what is due now, and what that makes due, without moving the clock.
    void settle();
    /// Moves the clock from timer to timer. No frames run.
    void advance(core::Duration time);
    /// Runs frames at 60 a second, with the timers between them.
    void runFrames(int count = 1);
    void runFor(core::Duration time) {
        runFrames(static_cast<int>((time + FRAME_TIME - core::Duration(1)) / FRAME_TIME));
    }
    /// Polls in real time, with the clock standing, until `done`: for real sockets and processes. False when
    /// `patience` runs out first.
    [[nodiscard]] bool pollUntil(const std::function<bool()>& done, core::Duration patience = std::chrono::seconds(30));

    VirtualClock clock;
    RecordingLog log;
    core::EventLoop loop{clock, log};
};

}  // namespace support
