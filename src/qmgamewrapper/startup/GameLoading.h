/*
 * Bundles the game wrapper with the module files, splash and stage fitter it works with, so that
 * they are built and destroyed together.
 */
#pragma once

#include "platform/io/BuildValues.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/loading/Splash.h"
#include "qmgamewrapper/loading/StageFitter.h"
#include "qmgamewrapper/startup/HostBasics.h"

namespace qmgamewrapper {

/// The game wrapper and what it loads a game with.
struct GameLoading {
    GameLoading(const platform::Platform& platform, HostBasics& host, AppContext& context)
        : modules(host.files, platform.build.get("module.publicKey"), platform.log),
          splash(platform.loop, platform.stage, host.screens, host.files, host.settings),
          fitter(host.stage, host.settings, context, host.debug),
          wrapper(platform, context, host.config, modules, splash, fitter, host.debug, host.log) {}

    // Keep the wrapper last. Members are built in this order and destroyed in reverse, so the
    // three parts it refers to exist before it and are still there while it is torn down.
    ModuleFiles modules;
    Splash splash;
    StageFitter fitter;
    GameWrapper wrapper;
};

}  // namespace qmgamewrapper
