#pragma once

#include <memory>

#include "platform/display/Screen.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugConsole.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/GameConfig.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

/// What the rest of the host stands on: settings, logs, files and the stage.
struct HostBasics {
    /// Throws `std::runtime_error` when the package description is missing or malformed.
    explicit HostBasics(const platform::Platform& platform);
    ~HostBasics() { mainObject->removeFromParent(); }

    const ALSettings settings;
    GameConfig config;
    DebugLog debug;
    WrapperLog log;
    const FileStorage files;
    const HostStage stage;
    const platform::ScreenLoader screens;
    /// Holds the loading message and the debug console, above the game.
    const std::shared_ptr<platform::Container> mainObject;
    DebugConsole console;
};

}  // namespace qmgamewrapper
