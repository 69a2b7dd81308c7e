#include "qmgamewrapper/adservices/publisher/Pellmore.h"

namespace qmgamewrapper {

Pellmore::Pellmore(platform::DeviceExtensions& device) : _extension(std::in_place, device, EXTENSION_ID) {
    if (_extension->present()) {
        _extension->call("initialize");
    }
}

core::Connection Pellmore::on(const std::string& type, std::function<void(const PellmoreEvent& event)> listener) const {
    if (!_extension) {
        return {};
    }
    return _extension->on(
        type, [type, listener = std::move(listener)](const core::Value& level) { listener({type, level.toText()}); });
}

core::Value Pellmore::call(std::string_view function, const core::Value::List& arguments) const {
    return _extension ? _extension->tryCall(function, arguments).value_or(core::Value()) : core::Value();
}

}  // namespace qmgamewrapper
