/*
 * Shows a web page in a parent container once it has loaded, unless it is hidden at that moment.
 * `_webViewLoaded` and `_hidden` record the two conditions, so hide, show and the completion may
 * come in any order.
 */
#include "qmgamewrapper/promotion/WebViewReviews.h"

#include "core/Log.h"
#include "platform/display/Container.h"
#include "platform/net/WebView.h"
#include "qmgamewrapper/stores/IURLHandler.h"

namespace qmgamewrapper {

WebViewReviews::WebViewReviews(platform::Container& parent, platform::WebViews& webViews, const core::Rect& rect,
                               IURLHandler& urlHandler, std::string remoteURL, const core::Log& log)
    : _parent(parent),
      _webView(webViews.create(rect.size())),
      _urlHandler(urlHandler),
      _remoteURL(std::move(remoteURL)),
      _log(log) {
    _webView->setPosition(rect.topLeft());
    // Both signals are connected before the load starts, so none of its events can be missed.
    _completion = _webView->completed.connect([this] {
        _completion = {};
        _webViewLoaded = true;
        if (!_hidden) {
            show();
        }
    });
    _navigation = _webView->locationChanging.connect([this](auto& navigation) { onLocationChanging(navigation); });
    _webView->load(_remoteURL);
}

void WebViewReviews::hide() {
    _hidden = true;
    _webView->removeFromParent();
}

void WebViewReviews::show() {
    _hidden = false;
    // Before the page has loaded, this call only clears `_hidden`; the completion handler then
    // adds the page.
    if (_webViewLoaded) {
        _parent.addChild(_webView);
    }
}

void WebViewReviews::moveTo(const core::Rect& rect) {
    const auto page = _webView->size();
    _webView->setPosition(rect.topLeft());
    // The page keeps its size and is scaled: 400 by 300 over a rectangle of 800 by 450 gives 2 and
    // 1.5. The test avoids dividing by zero.
    if (page.width > 0 && page.height > 0) {
        _webView->setScale({rect.width / page.width, rect.height / page.height});
    }
}

void WebViewReviews::onLocationChanging(platform::Navigation& navigation) const {
    _log.trace("change:" + navigation.location);
    // The comparison is exact, so even the page's own address with a fragment added is cancelled
    // and handed over.
    if (navigation.location != _remoteURL) {
        navigation.cancelled = true;
        _urlHandler.handleURL(SimpleURL::parseString(navigation.location));
    }
}

}  // namespace qmgamewrapper
