/*
 * Finds extension contexts by id, asking an optional plug-in first and falling back to a built-in
 * device log. The constructor makes the log, then loads the plug-in if the build values name one.
 * Any standard exception on that path ends as one error line, after which lookups reach the log
 * alone.
 */
#include "desktop/extensions/DesktopExtensions.h"

#include <stdexcept>

#include <dlfcn.h>
#include <fmt/core.h>

#include "platform/DevicePlugIn.h"
#include "platform/Module.h"
#include "platform/io/Files.h"

namespace desktop {
namespace {

constexpr std::string_view DEVICE_TOOLS_ID = "com.corvane.wrappertools";

/// Of the host's device tools the desktop has only the log, which is the trace output.
class DeviceLog final : public platform::ExtensionContext {
public:
    explicit DeviceLog(const core::Log& log) : _log(log) {}

    core::Value call(std::string_view function, const core::Value::List& arguments) override {
        // Both functions take exactly two arguments; any other name or count throws.
        if ((function != "logDebug" && function != "logError") || arguments.size() != 2) {
            throw std::runtime_error(fmt::format("The desktop's device tools have no function {}.", function));
        }
        // Errors go to the trace as well, marked only by their letter: `logError` with "net" and
        // "down" gives "E/net: down".
        _log.trace(
            fmt::format("{}/{}: {}", function == "logError" ? 'E' : 'D', arguments[0].toText(), arguments[1].toText()));
        return {};
    }

private:
    const core::Log& _log;
};

/// The library is never closed: listeners, timers and exceptions that hold its code may outlive its device.
const platform::DevicePlugInEntry& openPlugIn(const std::filesystem::path& file) {
    // `RTLD_NOW` makes unresolved symbols fail here, where the constructor catches it, and not at
    // a later call.
    void* library = dlopen(std::filesystem::absolute(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* symbol = library ? dlsym(library, "devicePlugInEntry") : nullptr;
    if (!symbol) {
        throw std::runtime_error(dlerror());
    }
    const auto& entry = *reinterpret_cast<decltype(&devicePlugInEntry)>(symbol)();
    // Checked before the caller uses `createDevice`, whose interface may differ between versions.
    if (entry.interfaceVersion != platform::MODULE_INTERFACE_VERSION) {
        throw std::runtime_error("It was built for another version of the program.");
    }
    return entry;
}

std::string readScript(const std::filesystem::path& applicationFolder, const std::string& name) {
    // A script is optional: no name gives an empty text, while a named one that cannot be read
    // throws.
    if (name.empty()) {
        return {};
    }
    if (auto script = platform::readTextFile(applicationFolder / name)) {
        return *std::move(script);
    }
    throw std::runtime_error(fmt::format("Its script {} cannot be read.", name));
}

}  // namespace

DesktopExtensions::DesktopExtensions(core::EventLoop& loop, const core::Log& log, const platform::BuildValues& build,
                                     const std::filesystem::path& applicationFolder)
    : _deviceLog(std::make_unique<DeviceLog>(log)) {
    const auto plugIn = build.get("device.plugin");
    if (plugIn.empty()) {
        return;
    }
    try {
        // Read first, so that an unreadable script fails before any of the library's code is
        // loaded.
        const auto script = readScript(applicationFolder, build.get("device.script"));
        _plugIn = openPlugIn(applicationFolder / plugIn).createDevice(loop, log, script);
    } catch (const std::exception& error) {
        log.error(fmt::format("The device plug-in {} cannot be started: {}", plugIn, error.what()));
    }
}

platform::ExtensionContext* DesktopExtensions::find(std::string_view id) {
    // A plug-in that answers to `DEVICE_TOOLS_ID` itself takes the place of the built-in log.
    if (auto* context = _plugIn ? _plugIn->find(id) : nullptr) {
        return context;
    }
    return id == DEVICE_TOOLS_ID ? _deviceLog.get() : nullptr;
}

}  // namespace desktop
