/*
 * Passes file dialogs on to a toolkit that is loaded from a plug-in when first needed and then
 * kept. If the plug-in cannot be opened, lacks `createToolkit` or gives no toolkit, the reason is
 * logged and `NoToolkit` serves instead: its web views report a failure and its dialogs do
 * nothing.
 */
#include "desktop/toolkit/LazyToolkit.h"

#include <dlfcn.h>

namespace desktop {
namespace {

class UnavailableWebView final : public platform::WebView {
public:
    explicit UnavailableWebView(core::EventLoop& loop) : _loop(loop) {}

    void load(const std::string& url) override {
        _location = url;
        // Posted, so that `failed` is emitted after `load` has returned and not from within it.
        _failure = _loop.post([this] {
            // Keeps the view alive while its listeners run, as one of them may let go of it.
            const auto self = shared_from_this();
            failed.emit("There is no web engine");
        });
    }

    [[nodiscard]] std::string title() const override { return {}; }
    [[nodiscard]] std::string location() const override { return _location; }

private:
    core::EventLoop& _loop;
    std::string _location;
    core::Timer _failure;
};

class NoToolkit final : public Toolkit {
public:
    explicit NoToolkit(core::EventLoop& loop) : _loop(loop) {}

    std::shared_ptr<platform::WebView> create(core::Size size) override {
        auto view = std::make_shared<UnavailableWebView>(_loop);
        view->setSize(size);
        return view;
    }

    // The empty request stands for a dialog that never opens; likewise `open` never calls
    // `onPicked`.
    core::Request save(const std::string& /*suggestedName*/, core::Bytes /*contents*/) override { return {}; }
    core::Request open(std::function<void(const core::Bytes&)> /*onPicked*/) override { return {}; }

private:
    core::EventLoop& _loop;
};

}  // namespace

core::Request LazyToolkit::save(const std::string& suggestedName, core::Bytes contents) {
    return toolkit().save(suggestedName, std::move(contents));
}

core::Request LazyToolkit::open(std::function<void(const core::Bytes& contents)> onPicked) {
    return toolkit().open(std::move(onPicked));
}

Toolkit& LazyToolkit::toolkit() {
    if (!_toolkit) {
        auto loaded = loadPlugIn();
        // Keeping `NoToolkit` also means that a failed plug-in is neither tried nor logged again.
        _toolkit = loaded ? std::move(loaded) : std::make_unique<NoToolkit>(_loop);
    }
    return *_toolkit;
}

// The library is never closed: the toolkit cannot be shut down.
std::unique_ptr<Toolkit> LazyToolkit::loadPlugIn() const {
    void* library = dlopen(_plugIn.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto create = library ? reinterpret_cast<decltype(&createToolkit)>(dlsym(library, "createToolkit")) : nullptr;
    // Read at once, since `dlerror` tells only of the latest failure, here that of `dlopen` or
    // `dlsym`. With `create` found, the one failure left is that it returns null, which is put
    // down to the display.
    const std::string reason = create ? "there is no display" : dlerror();
    std::unique_ptr<Toolkit> toolkit(create ? create(_loop) : nullptr);
    if (!toolkit) {
        _log.error("No web pages or file dialogs: " + reason);
    }
    return toolkit;
}

}  // namespace desktop
