#pragma once

#include <gtk/gtk.h>

#include "core/Handle.h"
#include "platform/display/DisplayObject.h"

namespace desktop {

/// Passes what the pointer does on `node` to the off-screen widget that the node shows, while the handles live.
core::Handles forwardPointer(platform::DisplayObject& node, GtkWidget* widget);

}  // namespace desktop
