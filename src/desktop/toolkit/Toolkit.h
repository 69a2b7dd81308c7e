#pragma once

#include "core/EventLoop.h"
#include "platform/io/FileDialogs.h"
#include "platform/net/WebView.h"

namespace desktop {

/// What the desktop takes from its widget toolkit. It must outlive its views and dialogs.
class Toolkit : public platform::WebViews, public platform::FileDialogs {};

}  // namespace desktop

/// The toolkit plug-in's one exported function. The caller owns the result, which is null without a display.
extern "C" [[gnu::visibility("default")]] desktop::Toolkit* createToolkit(core::EventLoop& loop);
