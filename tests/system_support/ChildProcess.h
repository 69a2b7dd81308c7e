#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "core/Clock.h"
#include "support/TemporaryFolder.h"

namespace support {

/// Long enough for a sanitized build on a busy machine; a test that passes never waits it out.
inline constexpr core::Duration PATIENCE = std::chrono::seconds(60);

/// Asks again and again, in real time. False when `patience` runs out first.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, core::Duration patience = PATIENCE);

/// Changes to the test's own environment; a name without a value is removed.
using Environment = std::map<std::string, std::optional<std::string>>;

/// A process that never outlives its object, nor the test.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& command, const Environment& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    [[nodiscard]] pid_t id() const { return _id; }
    /// All that it has written so far, to either stream.
    [[nodiscard]] std::string output() const;
    [[nodiscard]] bool running();
    void signal(int number);
    /// The most memory that it has held resident so far, as the kernel counts it; nothing once it has ended.
    [[nodiscard]] std::optional<double> peakResidentMib() const;
    /// The exit code, or 128 plus the number of the signal that ended it; nothing if it is still running by then.
    [[nodiscard]] std::optional<int> waitForExit(core::Duration patience = PATIENCE);

private:
    TemporaryFolder _folder;
    pid_t _id = 0;
    std::optional<int> _exitCode;
};

}  // namespace support
