/*
 * Offers the simulated device as a platform plug-in. The host obtains the entry and calls its
 * function to create a device, which loads the given script and writes each call to the trace log
 * as it happens.
 */
#include "platform/DevicePlugIn.h"

#include "platform/Module.h"
#include "simulator/SimulatedDevice.h"

namespace tools {
namespace {

/// The simulated device, whose calls go to the trace output instead of piling up in its record.
class TracedDevice final : public platform::DeviceExtensions {
public:
    // The log is captured by reference and must outlive the device. Taking the calls while
    // handling one is possible because the signal passes a copy, not an element of the record.
    TracedDevice(core::EventLoop& loop, const core::Log& log, std::string_view script)
        : _device(loop), _tracing(_device.called.connect([this, &log](const SimulatedDevice::Call& call) {
              for (const auto& text : _device.takeCalls(call.extension)) {
                  log.trace("[device] " + call.extension + " " + text);
              }
          })) {
        // With an empty script no extension exists, and `find` returns null for every id.
        if (!script.empty()) {
            _device.load(script);
        }
    }

    platform::ExtensionContext* find(std::string_view id) override { return _device.find(id); }

private:
    SimulatedDevice _device;
    // Declared after `_device`, so the connection ends before the signal it is attached to is
    // destroyed.
    core::Connection _tracing;
};

std::unique_ptr<platform::DeviceExtensions> createDevice(core::EventLoop& loop, const core::Log& log,
                                                         std::string_view script) {
    return std::make_unique<TracedDevice>(loop, log, script);
}

constexpr platform::DevicePlugInEntry ENTRY{platform::MODULE_INTERFACE_VERSION, createDevice};

}  // namespace
}  // namespace tools

const platform::DevicePlugInEntry* devicePlugInEntry() {
    return &tools::ENTRY;
}
