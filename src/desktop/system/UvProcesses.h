#pragma once

#include "desktop/system/UvLoop.h"
#include "platform/Processes.h"

namespace desktop {

class UvProcesses final : public platform::Processes {
public:
    explicit UvProcesses(UvLoop& loop) : _loop(loop) {}

    [[nodiscard]] bool supported() const override { return true; }
    core::Handle start(const platform::ProcessDescription& process, platform::ProcessCallbacks callbacks) override;
    /// Starts a program that nobody listens to and that may outlive this one. Throws `std::runtime_error`.
    void launch(const platform::ProcessDescription& process);

private:
    UvLoop& _loop;
};

}  // namespace desktop
