/*
 * Passes the host application's events on through this object's own signals, so that dropping the
 * relays silences them for the module alone.
 */
#include "qmgamewrapper/loading/GameApplication.h"

namespace qmgamewrapper {

// The platform is filled by position, so `*this` must stay in the application's place.
GameApplication::GameApplication(const platform::Platform& host)
    : _host(host.application),
      _platform{host.loop, host.log,     host.random,    host.folders,  host.build,     *this,        host.stage,
                host.gpu,  host.fonts,   host.images,    host.audio,    host.stores,    host.modules, host.dialogs,
                host.http, host.network, host.processes, host.webViews, host.extensions} {
    _relays += _host.activated.connect([this] { activated.emit(); });
    _relays += _host.deactivated.connect([this] { deactivated.emit(); });
    _relays += _host.exiting.connect([this] { exiting.emit(); });
    _relays += _host.invoked.connect([this](const auto& arguments) { invoked.emit(arguments); });
    // Once a listener has stopped the key, the remaining ones do not get it.
    _relays +=
        _host.keyDown.connect([this](platform::KeyEvent& key) { keyDown.emitUntil([&] { return key.stopped; }, key); });
}

}  // namespace qmgamewrapper
