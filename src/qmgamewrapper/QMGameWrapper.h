#pragma once

#include <memory>

namespace platform {
struct Platform;
}

namespace qmgamewrapper {

/// The host: it starts the services that the build's settings ask for, loads the game and serves it.
class QMGameWrapper {
public:
    /// Starts up; the rest follows from the event loop. Throws `std::runtime_error`, with a message fit for the
    /// player, when the package description is missing or malformed.
    explicit QMGameWrapper(const platform::Platform& platform);
    ~QMGameWrapper();

private:
    class Run;

    std::unique_ptr<Run> _run;
};

}  // namespace qmgamewrapper
