#pragma once

#include <memory>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

#include "desktop/Owned.h"
#include "desktop/gtk/GlibPump.h"
#include "platform/net/WebView.h"

namespace desktop {

/// A page in an off-screen window, which keeps no cookies or cache after it is gone.
class WebKitView final : public platform::WebView {
public:
    WebKitView(GlibPump& pump, core::Size size);
    ~WebKitView() override;

    void load(const std::string& url) override;
    [[nodiscard]] std::string title() const override;
    [[nodiscard]] std::string location() const override;

private:
    static gboolean onDamage(WebKitView* self);
    static gboolean onDecidePolicy(WebKitView* self, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    static void onLoadChanged(WebKitView* self, WebKitLoadEvent event);
    static gboolean onLoadFailed(WebKitView* self, WebKitLoadEvent event, const char* url, GError* error);
    static void onProcessEnded(WebKitView* self);
    static void onHover(WebKitView* self, WebKitHitTestResult* target);

    void connectSignals();
    [[nodiscard]] bool allowsNavigation(WebKitPolicyDecision* decision, bool inNewWindow);
    [[nodiscard]] bool allowsResponse(WebKitResponsePolicyDecision* decision);
    /// Reports the end of the current load, once, as an event of its own.
    void finishLoad(std::optional<std::string> error);
    void copyPage();

    core::EventLoop& _loop;
    core::Handle _pumping;
    Owned<GtkWidget, gtk_widget_destroy> _window;
    WebKitWebView* _view;
    std::shared_ptr<core::Image> _page;
    /// The navigation under way, with its redirections, is the owner's and not the page's.
    bool _ownNavigation = false;
    bool _loading = false;
    core::Timer _outcome;
    core::Timer _repaint;
    core::Handles _pointer;
};

}  // namespace desktop
