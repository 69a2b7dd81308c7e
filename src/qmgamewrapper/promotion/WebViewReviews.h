#pragma once

#include <memory>
#include <string>

#include "core/Geometry.h"
#include "core/Handle.h"

namespace core {
class Log;
}

namespace platform {
class Container;
class WebView;
class WebViews;
struct Navigation;
}  // namespace platform

namespace qmgamewrapper {

class IURLHandler;

/// The picker's newsfeed: a web page that appears once it has loaded, and whose links open outside the host. One
/// that fails to load never appears.
class WebViewReviews {
public:
    /// Starts loading at once. The page will lie on top of `parent`'s other children, over `rect`.
    WebViewReviews(platform::Container& parent, platform::WebViews& webViews, const core::Rect& rect,
                   IURLHandler& urlHandler, std::string remoteURL, const core::Log& log);
    WebViewReviews(const WebViewReviews&) = delete;
    WebViewReviews& operator=(const WebViewReviews&) = delete;
    ~WebViewReviews() { hide(); }

    void hide();
    void show();
    /// Stretches the page over another rectangle, as after a resize of the window.
    void moveTo(const core::Rect& rect);

private:
    void onLocationChanging(platform::Navigation& navigation) const;

    platform::Container& _parent;
    std::shared_ptr<platform::WebView> _webView;
    IURLHandler& _urlHandler;
    std::string _remoteURL;
    const core::Log& _log;
    bool _webViewLoaded = false;
    bool _hidden = false;
    core::Connection _completion;
    core::Connection _navigation;
};

}  // namespace qmgamewrapper
