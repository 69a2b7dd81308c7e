/*
 * Sets up the mediation extension and carries calls and events across to it, turning a missing
 * extension or a failed call into a null value.
 */
#include "qmgamewrapper/adservices/publisher/Pellmore.h"

#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/Guard.h"

namespace qmgamewrapper {

Pellmore::Pellmore(platform::DeviceExtensions& device, const DebugLog& debug)
    : _extension(std::in_place, device, EXTENSION_ID) {
    if (!_extension->present()) {
        return;
    }
    // Uses call rather than tryCall, so that the failure's text is there to be logged.
    if (const auto failure = failureOf([this] { _extension->call("initialize"); })) {
        debug.textDebug("The publisher's mediation did not initialize: " + *failure);
    }
}

core::Connection Pellmore::on(const std::string& type, std::function<void(const PellmoreEvent& event)> listener) const {
    if (!_extension) {
        return {};
    }
    // The type is copied into the handler, since the caller's string may be gone when the event
    // comes.
    return _extension->on(
        type, [type, listener = std::move(listener)](const core::Value& level) { listener({type, level.toText()}); });
}

core::Value Pellmore::call(std::string_view function, const core::Value::List& arguments) const {
    return _extension ? _extension->tryCall(function, arguments).value_or(core::Value()) : core::Value();
}

}  // namespace qmgamewrapper
