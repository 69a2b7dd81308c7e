#pragma once

#include <functional>
#include <string>

#include "core/EventLoop.h"
#include "platform/Platform.h"
#include "zenth/devtools/Compiler.h"

namespace zenth {

/// What packaging needs of the machine.
struct PackagingServices {
    static PackagingServices of(const platform::Platform& platform) {
        return {platform.processes, platform.loop, platform.log, platform.folders, platform.build};
    }

    platform::Processes& processes;
    core::EventLoop& loop;
    const core::Log& log;
    const platform::Folders& folders;
    const platform::BuildValues& build;
};

/// Packages an application for Android and puts it on a connected device, one external process after another. A step
/// that fails is logged as an error and ends the chain. Destroying it ends the process that is running.
class ZenthEngineCompiler {
public:
    ZenthEngineCompiler(const PackagingServices& services, std::string name);

    /// Writes the descriptor and starts packaging. Throws when the template is missing or the descriptor cannot be
    /// written.
    void pack();
    /// Uninstalls, installs and launches the package, and then follows the device's log.
    void pushToDevice();
    /// Traces the device's log, and takes it up again whenever it ends.
    void logCat();
    [[nodiscard]] std::string createXMLTemplate() const;

    /// Packaging has succeeded.
    [[nodiscard]] bool packed() const { return _packed; }

    const std::string gameName;
    /// Without blanks, and that in lower case.
    const std::string gameNameCamel;
    const std::string gameNameSafe;
    /// Makes `pack` go on to `pushToDevice`.
    bool installOnDevice = false;

private:
    void install();
    void launch();
    void runStep(const std::string& step, const platform::ProcessDescription& process, std::function<void()> next);
    void run(const std::string& step, const platform::ProcessDescription& process,
             platform::ProcessCallbacks callbacks);

    PackagingServices _services;
    Compiler _compiler;
    bool _packed = false;
    core::Handle _process;
    core::Timer _logRestart;
};

}  // namespace zenth
