/*
 * Merges two sources into one `event` signal: three status codes of the extension, and the first
 * argument of an application invocation. Other statuses are only logged, but arguments pass
 * unfiltered, so a listener must ignore names it does not know.
 */
#include "qmgamewrapper/adservices/networks/HyprMXExtension.h"

#include "platform/Application.h"

namespace qmgamewrapper {

HyprMXExtension::HyprMXExtension(Extension extension, platform::Application& application, const core::Log& log)
    : _extension(std::move(extension)) {
    log.trace("HyprMXExtension::contructor v1.3");
    _listeners += _extension.onAny([this, &log](const platform::ExtensionEvent& status) {
        const auto& code = status.code;
        log.trace("HyprMXExtension::onStatusEvent - " + code);
        if (code == EVENT_OFFER_AVAILABLE || code == EVENT_NO_OFFERS_AVAILABLE || code == EVENT_ERROR) {
            event.emit(code);
        }
    });
    _listeners += application.invoked.connect([this](const std::vector<std::string>& arguments) {
        if (!arguments.empty()) {
            event.emit(arguments.front());
        }
    });
}

}  // namespace qmgamewrapper
