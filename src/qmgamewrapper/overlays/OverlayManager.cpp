/*
 * Keeps the list of overlays and serves the actions that their menus trigger. The constructor ties
 * verbs to methods here or to hooks of the host, and `_actions` holds the registrations. Variables
 * set by actions go into the device object's table right away but are flushed when the list of
 * actions ends, with `_unflushed` carrying that from `setVar` to `flushVariables`.
 */
#include "qmgamewrapper/overlays/OverlayManager.h"

#include <utility>

#include <fmt/core.h>

#include "core/Log.h"
#include "core/Text.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

OverlayManager::OverlayManager(const OverlayServices& services, const OverlayHooks& hooks) : _services(services) {
    using Arguments = ActionManager::Arguments;
    // An action with too few arguments does nothing; further ones are ignored.
    const auto serve = [this](std::string_view verb, std::size_t needed, ActionManager::Handler handler) {
        // `handler` is moved into the registered function, since `serve` itself is gone once the
        // constructor returns.
        _actions += _services.actions.registerAction(verb, [needed, handler = std::move(handler)](const auto& given) {
            if (given.size() >= needed) {
                handler(given);
            }
        });
    };
    serve("setVar", 2, [this](const Arguments& arguments) { setVar(arguments[0], arguments[1]); });
    _actions += _services.actions.listEnded.connect([this] { flushVariables(); });
    // The hook is copied into the handler, so `hooks` need not outlive the constructor.
    serve("openApp", 1, [this, open = hooks.openAppPurchasePage](const Arguments& arguments) {
        _services.debug.textDebug("Opening app:" + arguments[0]);
        open(arguments[0]);
    });
    for (const auto* verb : {"closeOverlay", "close"}) {
        serve(verb, 1, [this](const Arguments& arguments) { closeOverlay(arguments[0]); });
    }
    serve("rewardedVideoFail", 0, [hook = hooks.videoFail](const Arguments&) { hook(); });
    serve("rewardedVideoSuccess", 0, [hook = hooks.videoSuccess](const Arguments&) { hook(); });
    serve("showQuickLaunchSettings", 0, [hook = hooks.showQuickLaunchSettings](const Arguments&) { hook(); });
}

void OverlayManager::registerOverlay(std::string_view entry) {
    _services.debug.textDebug(fmt::format("registering overlay:{}", entry));
    const auto fields = core::split(entry, ',');
    // Held by pointer, so an overlay keeps its address while the list grows.
    auto& overlay = *_overlayList.emplace_back(std::make_unique<XMLOverlay>(_services, fields[0]));
    if (fields.size() > 1) {
        // The second field is passed last: "promo,a,b" calls `setAlign("b", "a")`, "promo,a" calls
        // `setAlign("", "a")`, and "promo" alone leaves the alignment untouched.
        overlay.setAlign(fields.size() > 2 ? fields[2] : "", fields[1]);
    }
}

void OverlayManager::checkOverlaysWithGameLocation(std::string_view gameLocation) {
    _services.debug.textDebug(fmt::format("Check overlay with location of:{}", gameLocation));
    for (const auto& overlay : _overlayList) {
        overlay->checkOverlay(gameLocation);
    }
}

void OverlayManager::setVar(const std::string& key, const std::string& value) {
    // Without a device object the variable is dropped silently.
    if (!_services.deviceObject) {
        return;
    }
    // The table keeps to the bound that it holds the server's replies to, which would all be refused beyond it.
    auto& table = _services.deviceObject->data();
    // A full table still takes new values for keys it already has; only a further key is refused.
    if (!table.contains(key) && table.size() >= DeviceSharedObject::MAX_KEYS) {
        // Logs the first refusal of a list; `flushVariables` clears the flag for the next one.
        if (!std::exchange(_refusedInList, true)) {
            _services.log.error(fmt::format("An overlay's setVar is refused: the device table holds {} keys already",
                                            DeviceSharedObject::MAX_KEYS));
        }
        return;
    }
    table.insert_or_assign(key, value);
    _unflushed = true;
}

void OverlayManager::flushVariables() {
    _refusedInList = false;
    // Several `setVar` actions in one list lead to a single flush, and a list without any to none.
    // The pointer needs no check here, as `_unflushed` is set only after `setVar` has found a
    // device object.
    if (std::exchange(_unflushed, false)) {
        _services.deviceObject->flush();
    }
}

void OverlayManager::closeOverlay(std::string_view overlayName) {
    // Goes through the whole list, so overlays that share the name are all closed; an unknown name
    // does nothing.
    for (const auto& overlay : _overlayList) {
        if (overlay->overlayName() == overlayName) {
            overlay->closeByUser();
        }
    }
}

}  // namespace qmgamewrapper
