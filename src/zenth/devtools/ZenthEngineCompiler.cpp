/*
 * Packs the application and, if asked to, takes it to a device through a chain of external
 * processes: uninstall, install, launch, then the device log. Each later step is started from the
 * exit callback of the one before. A non-zero exit code ends the chain, except after uninstalling
 * and in the log, which is restarted. One handle, _process, holds the current process, so starting
 * another replaces it. The callbacks capture this, so the object must not be moved while a step is
 * pending.
 */
#include "zenth/devtools/ZenthEngineCompiler.h"

#include <stdexcept>

#include <fmt/core.h>

#include "core/Text.h"
#include "platform/io/Files.h"

namespace zenth {
namespace {

constexpr std::string_view TEMPLATE_FILE = "resource/game-app-template.xml";
constexpr std::string_view DESCRIPTOR_FILE = "resource/game-app.xml";
/// Keeps a log that ends at once, as it does without a device, from starting in a tight loop.
constexpr std::chrono::seconds LOG_RESTART_DELAY{2};

// The paths are relative to the application folder, which pack makes the packager's working
// directory.
std::vector<std::string> packagedFiles() {
    return {"ZenthEngine.so", "resource/icon-36.png", "resource/icon-48.png", "resource/icon-72.png",
            "resource/icon-128.png"};
}

/// Finds the lower-case `placeholder` in any letter case.
std::string fillIn(std::string_view text, std::string_view placeholder, std::string_view value) {
    // The search runs on the lowered copy while the pieces are cut from the original, so the
    // surrounding text keeps its letter case. This needs both to have the same length. In "a
    // {GameName} b" the match is at 2, done becomes 12, and " b" is appended last.
    const std::string lower = core::toLower(text);
    std::string filled;
    std::size_t done = 0;
    for (auto at = lower.find(placeholder); at != std::string::npos; at = lower.find(placeholder, done)) {
        filled.append(text.substr(done, at - done)).append(value);
        done = at + placeholder.size();
    }
    return filled.append(text.substr(done));
}

}  // namespace

// The names are derived from one another: "ZenthEngine Test App" gives "ZenthEngineTestApp" and
// then "zenthenginetestapp". Members are initialised in the order of their declaration, so these
// three must stay declared in this sequence.
ZenthEngineCompiler::ZenthEngineCompiler(const PackagingServices& services, std::string name)
    : gameName(std::move(name)),
      gameNameCamel(core::replaceAll(gameName, " ", "")),
      gameNameSafe(core::toLower(gameNameCamel)),
      _services(services),
      _compiler(services.build) {}

void ZenthEngineCompiler::pack() {
    // Cleared first, so a run that fails does not keep the mark of an earlier success.
    _packed = false;
    // Made absolute because the packager runs in the application folder, while the descriptor lies
    // in the storage folder.
    const auto descriptor = std::filesystem::absolute(_services.folders.storage / DESCRIPTOR_FILE);
    platform::writeFileAtomically(descriptor, core::asBytes(createXMLTemplate()));

    auto process = _compiler.createPackageProcess(descriptor, packagedFiles(), gameNameCamel);
    process.workingDirectory = _services.folders.application;
    runStep("Packaging", process, [this] {
        _packed = true;
        if (installOnDevice) {
            pushToDevice();
        }
    });
}

void ZenthEngineCompiler::pushToDevice() {
    // It fails whenever the device has no earlier copy, which is no reason to stop.
    const auto onExit = [this](int exitCode) {
        _services.log.trace(exitCode == 0 ? "Uninstalled" : "Nothing to uninstall");
        install();
    };
    // Goes through run and not runStep, whose exit handler would end the chain on a non-zero code.
    // If the bridge cannot be started at all, install is not reached.
    run("Uninstalling", _compiler.createBridgeProcess({"uninstall", _compiler.packageId(gameNameSafe)}),
        {.onExit = onExit});
}

void ZenthEngineCompiler::logCat() {
    const auto onExit = [this](int exitCode) {
        _services.log.trace(fmt::format("Process exited with {}", exitCode));
        // The handle is kept so that run can cancel the restart when another step begins within
        // the delay.
        _logRestart = _services.loop.after(LOG_RESTART_DELAY, [this] {
            _services.log.trace("Launched");
            logCat();
        });
    };
    run("The device log", _compiler.createBridgeProcess({"logcat"}),
        {.onOutput = [this](std::string_view text) { _services.log.trace(fmt::format("Got: {}", text)); },
         .onErrorOutput = [this](std::string_view text) { _services.log.trace(fmt::format("ERROR -{}", text)); },
         .onExit = onExit});
}

std::string ZenthEngineCompiler::createXMLTemplate() const {
    const auto path = _services.folders.application / TEMPLATE_FILE;
    const auto text = platform::readTextFile(path);
    if (!text) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    // The closing brace is part of the placeholder, so "{gamename}" does not match the beginning
    // of "{gamenamesafe}".
    return fillIn(fillIn(*text, "{gamename}", gameName), "{gamenamesafe}", gameNameSafe);
}

void ZenthEngineCompiler::install() {
    // Absolute, because the bridge's process description is given no working directory. The -r
    // option lets the install replace a copy that is still on the device.
    const auto package =
        std::filesystem::absolute(_services.folders.application / Compiler::packageFile(gameNameCamel));
    runStep("Installing", _compiler.createBridgeProcess({"install", "-r", package.string()}), [this] {
        _services.log.trace("Installed");
        launch();
    });
}

void ZenthEngineCompiler::launch() {
    // The leading dot makes the activity's name relative to the package, so the id "x.mygame"
    // gives "x.mygame/.AppEntry".
    const std::string activity = _compiler.packageId(gameNameSafe) + "/.AppEntry";
    runStep("Launching", _compiler.createBridgeProcess({"shell", "am", "start", "-n", activity}), [this] {
        _services.log.trace("Launched");
        logCat();
    });
}

void ZenthEngineCompiler::runStep(const std::string& step, const platform::ProcessDescription& process,
                                  std::function<void()> next) {
    run(step, process, {.onExit = [this, step, next = std::move(next)](int exitCode) {
            if (exitCode == 0) {
                next();
            } else {
                _services.log.error(fmt::format("{} failed with exit code {}", step, exitCode));
            }
        }});
}

void ZenthEngineCompiler::run(const std::string& step, const platform::ProcessDescription& process,
                              platform::ProcessCallbacks callbacks) {
    // Set here for all steps, replacing an onFailure the caller may have passed. A process that
    // does not start is logged, and nothing follows it.
    callbacks.onFailure = [this, step](const std::string& reason) {
        _services.log.error(fmt::format("{} could not be started: {}", step, reason));
    };
    // Without this, a log restart still waiting would later take over _process from the step
    // started here.
    _logRestart.cancel();
    _process = _services.processes.start(process, std::move(callbacks));
}

}  // namespace zenth
