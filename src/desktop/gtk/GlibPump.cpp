/*
 * Counts the users of GLib's main context and polls it from the event loop until two seconds after
 * the last one leaves.
 */
#include "desktop/gtk/GlibPump.h"

#include <glib.h>

namespace desktop {
namespace {

constexpr auto TEAR_DOWN_TIME = std::chrono::seconds(2);
/// A busy page must not starve the game.
constexpr gint64 MAX_MICROSECONDS_PER_POLL = 8000;

void runPending() {
    const auto deadline = g_get_monotonic_time() + MAX_MICROSECONDS_PER_POLL;
    while (g_main_context_iteration(nullptr, FALSE) != FALSE && g_get_monotonic_time() < deadline) {
    }
}

}  // namespace

core::Handle GlibPump::keepRunning() {
    ++_users;
    // A new user calls off a teardown still waiting from the last release.
    _stop = {};
    if (!_polling.active()) {
        _polling = _loop.onPoll(runPending);
    }
    return core::Handle::onCancel([this] { release(); });
}

void GlibPump::release() {
    if (--_users == 0) {
        _stop = _loop.after(TEAR_DOWN_TIME, [this] { _polling = {}; });
    }
}

}  // namespace desktop
