/*
 * Shows a web page as an image by running WebKit in an off-screen GTK window and copying the
 * window's surface after it is damaged. The owner calls `load`; WebKit's signals then drive the
 * policy checks and the loading state, and `finishLoad` posts `completed` or `failed`. The
 * handlers share `_loading` and `_ownNavigation`, which tell whether an end is still to be
 * reported and whose navigation is under way. `locationChanging` is different: it needs its answer
 * while WebKit's signal waits.
 */
#include "desktop/gtk/WebKitView.h"

#include <algorithm>
#include <utility>

#include "desktop/gtk/WidgetPointer.h"

namespace desktop {
namespace {

constexpr int MAX_SIDE = 8192;
constexpr unsigned FIRST_ERROR_STATUS = 400;

// Gives a whole number of pixels from 1 to 8192: 0.4 becomes 1, 640.7 becomes 640 and 9000 becomes
// 8192. NaN fails the comparison and becomes 1 too.
int sideOf(double length) {
    return length >= 1 ? static_cast<int>(std::min<double>(length, MAX_SIDE)) : 1;
}

std::string orEmpty(const char* text) {
    return text ? text : "";
}

WebKitWebView* makeView() {
    // The view takes its own reference to the context, so this one can end with the function.
    const Owned<WebKitWebContext, g_object_unref> context(webkit_web_context_new_ephemeral());
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
    auto* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_smooth_scrolling(settings, FALSE);
    return view;
}

// TRUE marks a signal as handled, so WebKit shows no script dialog or context menu of its own.
gboolean swallow() {
    return TRUE;
}

}  // namespace

WebKitView::WebKitView(GlibPump& pump, core::Size size)
    : _loop(pump.loop()),
      _pumping(pump.keepRunning()),
      _window(gtk_offscreen_window_new()),
      _view(makeView()),
      _page(std::make_shared<core::Image>(sideOf(size.width), sideOf(size.height))),
      _pointer(forwardPointer(*this, GTK_WIDGET(_view))) {
    setSize(size);
    gtk_window_set_default_size(GTK_WINDOW(_window.get()), _page->width(), _page->height());
    // The window takes over the view's floating reference, so `_view` needs no release of its own
    // and is gone once `_window` is destroyed.
    gtk_container_add(GTK_CONTAINER(_window.get()), GTK_WIDGET(_view));
    connectSignals();
    gtk_widget_show_all(_window.get());
}

// The members go after this body, and destroying the window can still emit signals, so the
// handlers that hold `this` are disconnected first.
WebKitView::~WebKitView() {
    g_signal_handlers_disconnect_by_data(_view, this);
    g_signal_handlers_disconnect_by_data(_window.get(), this);
}

void WebKitView::load(const std::string& url) {
    _loading = true;
    // Drops a result still waiting from the previous load, so that it is not taken for this one's.
    _outcome = {};
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        finishLoad("Not a web address: " + url);
        return;
    }
    _ownNavigation = true;
    webkit_web_view_load_uri(_view, url.c_str());
}

std::string WebKitView::title() const {
    return orEmpty(webkit_web_view_get_title(_view));
}

std::string WebKitView::location() const {
    return orEmpty(webkit_web_view_get_uri(_view));
}

void WebKitView::connectSignals() {
    const std::pair<const char*, GCallback> handlers[] = {
        {"decide-policy", G_CALLBACK(onDecidePolicy)}, {"load-changed", G_CALLBACK(onLoadChanged)},
        {"load-failed", G_CALLBACK(onLoadFailed)},     {"web-process-terminated", G_CALLBACK(onProcessEnded)},
        {"mouse-target-changed", G_CALLBACK(onHover)}, {"script-dialog", G_CALLBACK(swallow)},
        {"context-menu", G_CALLBACK(swallow)},
    };
    for (const auto& [signal, handler] : handlers) {
        g_signal_connect_swapped(_view, signal, handler, this);
    }
    g_signal_connect_swapped(_window.get(), "damage-event", G_CALLBACK(onDamage), this);
}

// Each damage replaces the copy still waiting, so a burst of them costs one copy. FALSE lets GTK
// go on handling the event.
gboolean WebKitView::onDamage(WebKitView* self) {
    self->_repaint = self->_loop.post([self] { self->copyPage(); });
    return FALSE;
}

gboolean WebKitView::onDecidePolicy(WebKitView* self, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    const bool allowed = type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE
                             ? self->allowsResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision))
                             : self->allowsNavigation(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
    (allowed ? webkit_policy_decision_use : webkit_policy_decision_ignore)(decision);
    return TRUE;
}

// A commit also marks navigations that the page began itself as loading. A finish that arrives
// while `_ownNavigation` is still set belongs to the page being replaced, because the owner's
// navigation has not been committed yet, so it is not reported.
void WebKitView::onLoadChanged(WebKitView* self, WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_COMMITTED) {
        self->_ownNavigation = false;
        self->_loading = true;
    } else if (event == WEBKIT_LOAD_FINISHED && !self->_ownNavigation) {
        self->finishLoad(std::nullopt);
    }
}

// A load that gave way to another, or was refused here, has not failed.
gboolean WebKitView::onLoadFailed(WebKitView* self, WebKitLoadEvent /*event*/, const char* /*url*/, GError* error) {
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) == FALSE &&
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ==
            FALSE) {
        self->finishLoad(orEmpty(error->message));
    }
    // TRUE keeps WebKit from showing its own error page.
    return TRUE;
}

void WebKitView::onProcessEnded(WebKitView* self) {
    self->finishLoad("The web engine has stopped");
}

void WebKitView::onHover(WebKitView* self, WebKitHitTestResult* target) {
    self->handCursor = webkit_hit_test_result_context_is_link(target) != FALSE;
}

// The owner's own navigation passes without a question. A link that wants a new window is refused
// as such, and its address is loaded in this view instead unless a listener cancelled it.
bool WebKitView::allowsNavigation(WebKitPolicyDecision* decision, bool inNewWindow) {
    if (_ownNavigation) {
        return true;
    }
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    platform::Navigation navigation{orEmpty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))};
    // A listener may drop the view, which is in the middle of one of its own signals.
    _loop.retire(shared_from_this());
    _loop.dispatch([&] { locationChanging.emit(navigation); });
    if (inNewWindow && !navigation.cancelled) {
        load(navigation.location);
    }
    return !inNewWindow && !navigation.cancelled;
}

// A refused image or script is just left out, but a refused main page ends the load. With a status
// of 404 the failure is reported here, and the interruption that WebKit then signals is passed
// over by `onLoadFailed`.
bool WebKitView::allowsResponse(WebKitResponsePolicyDecision* decision) {
    const auto status = webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(decision));
    const bool usable =
        status < FIRST_ERROR_STATUS && webkit_response_policy_decision_is_mime_type_supported(decision) != FALSE;
    if (!usable && webkit_response_policy_decision_is_main_frame_main_resource(decision) != FALSE) {
        finishLoad("The reply is no page; its status is " + std::to_string(status));
    }
    return usable;
}

// The first call clears `_loading`, so a later end of the same load, such as the finish that
// WebKit signals after a failure, reports nothing. The posted function holds the view while it
// emits, since a listener may drop it.
void WebKitView::finishLoad(std::optional<std::string> error) {
    _ownNavigation = false;
    if (!std::exchange(_loading, false)) {
        return;
    }
    _outcome = _loop.post([this, reason = std::move(error)] {
        const auto self = shared_from_this();
        reason ? failed.emit(*reason) : completed.emit();
    });
}

void WebKitView::copyPage() {
    auto* source = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(_window.get()));
    // Cairo draws straight into the memory of `_page`, so a pixel must be the four bytes of
    // ARGB32: a page 640 wide has rows of 2560 bytes.
    const Owned<cairo_surface_t, cairo_surface_destroy> target(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(_page->pixels().data()), CAIRO_FORMAT_ARGB32, _page->width(), _page->height(),
        static_cast<int>(_page->width() * sizeof(core::Pixel))));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(target.get()));
    // Replaces the old pixels, alpha included, where the default operator would blend the new
    // frame over the last one.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo.get(), source, 0, 0);
    cairo_paint(cairo.get());
    setImage(_page);
}

}  // namespace desktop
