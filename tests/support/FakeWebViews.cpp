/*
 * Lets a test play the page: events are emitted through the loop while a reference to the view is
 * held, so a listener may release its own.
 */
#include "support/FakeWebViews.h"

namespace support {

void FakeWebView::complete(std::string title) {
    _title = std::move(title);
    _loop.dispatch([this, self = shared_from_this()] { completed.emit(); });
}

void FakeWebView::fail(const std::string& reason) {
    _loop.dispatch([&, self = shared_from_this()] { failed.emit(reason); });
}

bool FakeWebView::navigate(const std::string& url) {
    const auto self = shared_from_this();
    platform::Navigation navigation{url};
    _loop.dispatch([&] { locationChanging.emit(navigation); });
    // The listeners have run by now and may have set the flag; a cancelled navigation leaves the
    // address as it was.
    if (!navigation.cancelled) {
        _location = url;
    }
    return !navigation.cancelled;
}

std::shared_ptr<platform::WebView> FakeWebViews::create(core::Size size) {
    ++created;
    if (forwardTo) {
        return forwardTo->create(size);
    }
    auto view = std::make_shared<FakeWebView>(_loop);
    view->setSize(size);
    _last = view;
    return view;
}

}  // namespace support
