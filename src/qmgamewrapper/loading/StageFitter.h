#pragma once

#include "core/Handle.h"

namespace platform {
class DisplayObject;
}

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class HostStage;
struct AppContext;

/// Decides how the stage is scaled, and where on it the game or the picker lies.
class StageFitter {
public:
    enum class Alignment { Centre, Top };

    StageFitter(const HostStage& hostStage, const ALSettings& settings, AppContext& context, const DebugLog& debug)
        : _hostStage(hostStage), _settings(settings), _context(context), _debug(debug) {}

    /// Applies the settings "stg" and "qua".
    void setUpStage();

    void fitGame(platform::DisplayObject& game);
    /// For a game that has just started, and may have changed the scale mode.
    void restoreExactScale() const;
    /// On a stage that is the reference area, less at most a status bar, moves `content` and records its offset in
    /// the context. Any other stage is stretched to the window instead, and the answer is false.
    bool centreOrStretch(platform::DisplayObject& content, Alignment alignment);

private:
    void setScaling();
    void setQuality() const;

    const HostStage& _hostStage;
    const ALSettings& _settings;
    AppContext& _context;
    const DebugLog& _debug;
    bool _useExactScale = false;
    core::Connection _resizeLogging;
};

}  // namespace qmgamewrapper
