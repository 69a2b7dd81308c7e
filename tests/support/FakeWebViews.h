#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "platform/net/WebView.h"

namespace support {

/// A page that does nothing until the test says what happens to it.
class FakeWebView final : public platform::WebView {
public:
    explicit FakeWebView(core::EventLoop& loop) : _loop(loop) {}

    void load(const std::string& url) override { loads.push_back(_location = url); }
    [[nodiscard]] std::string title() const override { return _title; }
    [[nodiscard]] std::string location() const override { return _location; }

    void complete(std::string title = {});
    void fail(const std::string& reason = "offline");
    /// Follows a link of the page. False when a listener cancelled it.
    bool navigate(const std::string& url);

    std::vector<std::string> loads;

private:
    core::EventLoop& _loop;
    std::string _title;
    std::string _location;
};

class FakeWebViews final : public platform::WebViews {
public:
    explicit FakeWebViews(core::EventLoop& loop) : _loop(loop) {}

    std::shared_ptr<platform::WebView> create(core::Size size) override;

    /// The newest view; null when there was none or it has been destroyed.
    [[nodiscard]] std::shared_ptr<FakeWebView> last() const { return _last.lock(); }

    int created = 0;
    /// When set, views are made by this instead.
    platform::WebViews* forwardTo = nullptr;

private:
    core::EventLoop& _loop;
    std::weak_ptr<FakeWebView> _last;
};

}  // namespace support
