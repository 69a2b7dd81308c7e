#include "support/VirtualLoop.h"

#include <algorithm>
#include <thread>

#include "core/Text.h"

namespace support {

std::int64_t VirtualClock::epochMilliseconds() const {
    return START_EPOCH_MILLISECONDS + std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

RecordingLog::RecordingLog()
    : _recording(written.connect([this](Level level, std::string_view line) {
          lines.emplace_back(line);
          if (level == Level::Error) {
              errors.emplace_back(line);
          }
      })) {}

int RecordingLog::count(std::string_view part) const {
    return static_cast<int>(std::ranges::count_if(lines, [&](const auto& line) { return core::contains(line, part); }));
}

void VirtualLoop::settle() {
    advance(core::Duration::zero());
}

void VirtualLoop::advance(core::Duration time) {
    const auto end = clock.time + time;
    loop.runPolls();
    for (auto due = loop.nextDeadline(); due && *due <= end; due = loop.nextDeadline()) {
        clock.time = std::max(clock.time, *due);
        loop.runTimers();
    }
    clock.time = end;
}

void VirtualLoop::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        advance(FRAME_TIME);
        loop.runFrame();
    }
}

bool VirtualLoop::pollUntil(const std::function<bool()>& done, core::Duration patience) {
    const core::SystemClock realTime;
    for (settle(); !done(); settle()) {
        if (realTime.now() > patience) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace support
