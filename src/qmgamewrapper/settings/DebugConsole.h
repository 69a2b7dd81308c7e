#pragma once

#include <memory>
#include <string_view>

#include "core/Handle.h"

namespace platform {
class Container;
class Fonts;
class TextField;
}  // namespace platform

namespace qmgamewrapper {

class DebugLog;

/// Shows the debug log's lines over the game, from the first one on. Each click drops the oldest of the text, and
/// the last click hides the console until the next line.
class DebugConsole {
public:
    DebugConsole(DebugLog& debug, platform::Container& parent, const platform::Fonts& fonts);

private:
    void append(std::string_view line);
    void setupTextDebug();
    void hideText();

    platform::Container& _parent;
    const platform::Fonts& _fonts;
    std::shared_ptr<platform::TextField> _field;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
