/*
 * Builds the device object from the device's identity, fetches its data and reacts to its signals.
 * The first synchronisation fills in missing defaults and marks the message as waiting. The
 * message goes out once both that mark and the callback are there, whichever comes last. The
 * signal slots point back to this object, so it has to stay at its address.
 */
#include "qmgamewrapper/startup/DeviceObjectStartup.h"

#include <utility>

#include "platform/Platform.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/startup/DeviceServices.h"

namespace qmgamewrapper {

DeviceObjectStartup::DeviceObjectStartup(const platform::Platform& platform, const ALSettings& settings,
                                         DebugLog& debug, const DeviceServices& device)
    : _settings(settings), _debug(debug) {
    const auto context = settings.getSetting(keys::CONTEXT).value_or("");
    debug.textDebug("Starting DSO with context:" + context);
    // Leaves the object empty and connects no signals, so `dsoReady()` is never reached and no
    // message is delivered.
    if (settings.is(keys::DEVICE_OBJECT, "skip")) {
        return;
    }
    const auto kova = device.kova.getKOVA();
    debug.textDebug("kova:" + kova);
    // Written directly as well, so that the identifier reaches the device log whatever "dbg" says.
    device.logToDevice("kova:" + kova);

    _object.emplace(platform.loop, platform.http, platform.stores, platform.build, platform.log, debug,
                    DeviceSharedObject::Identity{kova, device.kova.getPackageName(), context});
    _object->prefetch();
    _firstSync = _object->onSynced.connect([this] { dsoReady(); });
    _offline = _object->onOffline.connect([this] {
        _debug.textDebug("DSO is offline.  Dumping values.");
        _object->dump();
    });
}

// Delivers at once if the first synchronisation has already been handled. Otherwise the callback
// is kept until `dsoReady()` calls for delivery.
void DeviceObjectStartup::deliverMessageTo(RaiseLocation raiseLocation) {
    _raiseLocation = std::move(raiseLocation);
    deliverMessage();
}

void DeviceObjectStartup::dsoReady() {
    // Letting go of the connection limits this work to the first synchronisation.
    _firstSync = {};
    _debug.textDebug("DSO is ready.  Check for any default variables.");
    // The message depends on this setting too: without "dso" neither defaults nor a message are
    // handled.
    if (const auto defaults = _settings.getSetting(keys::DEVICE_OBJECT)) {
        applyDefaults(*defaults);
        _messageWaiting = true;
        deliverMessage();
    }
}

void DeviceObjectStartup::applyDefaults(const std::string& defaults) {
    for (const auto& text : core::split(defaults, ';')) {
        // Values already in the object win. With "lives,3;level,1" and a stored "lives", only
        // "level" is written. An entry without a value is passed over.
        if (const auto entry = SettingEntry::parse(text); entry.value && _object->get(entry.name).isNull()) {
            _object->data()[entry.name] = *entry.value;
        }
    }
    _object->dump();
}

void DeviceObjectStartup::deliverMessage() {
    // The order of the two tests matters. While there is no callback the flag is left set, so the
    // message still waits; once there is one, the flag is cleared and a second call does nothing.
    if (!_raiseLocation || !std::exchange(_messageWaiting, false)) {
        return;
    }
    // An application id of "demo" gives the key "air.demo_message".
    const auto key = "air." + _settings.applicationId + "_message";
    if (const auto message = _object->get(key); !message.isNull() && message.toText() != "complete") {
        _debug.textDebug("Message of:" + message.toText());
        _raiseLocation(message.toText());
        // Marks the message as shown, so that the test above turns it away when the stored value
        // is read again.
        _object->data()[key] = "complete";
    }
    // Comes after the mark and replaces it, so the key then holds a location instead of
    // "complete".
    if (_settings.is(keys::CLEAR_MESSAGE, "true")) {
        _object->data()[key] = "appgratis.xml";
    }
    _object->flush();
}

}  // namespace qmgamewrapper
