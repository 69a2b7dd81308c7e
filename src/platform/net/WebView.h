#pragma once

#include <memory>
#include <string>

#include "core/Signal.h"
#include "platform/display/Picture.h"

namespace platform {

struct Navigation {
    std::string location;
    /// A listener sets it to keep the view on its page.
    bool cancelled = false;
};

/// A web page as a node of the display tree. It loads whether or not it is on a stage.
class WebView : public Picture {
public:
    /// `completed` or `failed` follows as a later event.
    virtual void load(const std::string& url) = 0;
    [[nodiscard]] virtual std::string title() const = 0;
    [[nodiscard]] virtual std::string location() const = 0;

    core::Signal<> completed;
    core::Signal<const std::string&> failed;
    /// Fires before each navigation that the page itself starts, by a link or a script.
    core::Signal<Navigation&> locationChanging;
};

class WebViews {
public:
    virtual ~WebViews() = default;

    /// Never null: on a machine without a web engine every load fails.
    virtual std::shared_ptr<WebView> create(core::Size size) = 0;
};

}  // namespace platform
