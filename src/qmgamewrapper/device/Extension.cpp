/*
 * Passes function calls and event subscriptions on to one device extension, whose context pointer
 * is null where the device lacks it. The strict route, call, lets failures through to the caller,
 * while tryCall turns them into an empty optional. The two bool methods rest on tryCall, so a
 * missing and a failing extension look alike there.
 */
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

core::Value Extension::call(std::string_view function, const Arguments& arguments) const {
    if (!_context) {
        throw ExtensionMissing("The device has no extension " + _id + ".");
    }
    return _context->call(function, arguments);
}

std::optional<core::Value> Extension::tryCall(std::string_view function, const Arguments& arguments) const {
    if (!_context) {
        return std::nullopt;
    }
    try {
        return _context->call(function, arguments);
    } catch (const std::exception&) {
        // Exceptions from outside the std::exception hierarchy are not caught here and still reach
        // the caller.
        return std::nullopt;
    }
}

bool Extension::send(std::string_view function, const Arguments& arguments) const {
    // An empty value still counts as success, since the test is for an answer and not for its
    // content.
    return tryCall(function, arguments).has_value();
}

bool Extension::ask(std::string_view function, const Arguments& arguments) const {
    const auto answer = tryCall(function, arguments);
    return answer && answer->truthy();
}

core::Connection Extension::on(std::string code, std::function<void(const core::Value& data)> listener) const {
    return onAny([code = std::move(code), listener = std::move(listener)](const platform::ExtensionEvent& event) {
        if (event.code == code) {
            listener(event.data);
        }
    });
}

core::Connection Extension::onAny(std::function<void(const platform::ExtensionEvent& event)> listener) const {
    return _context ? _context->event.connect(std::move(listener)) : core::Connection();
}

}  // namespace qmgamewrapper
