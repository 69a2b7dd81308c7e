#pragma once

#include <string_view>

#include "core/Clock.h"
#include "core/Log.h"

namespace qmgameapi {
class QMGameAPI;
}

namespace jigsaw {

class GameVars;

/// Grants each achievement once, saves it and reports it to the host.
class Achievements {
public:
    Achievements(GameVars& vars, qmgameapi::QMGameAPI& api, const core::Clock& clock, const core::Log& log)
        : _vars(vars), _api(api), _clock(clock), _log(log) {}

    void trackStartLevel(int level);
    /// The picture's badge must have been recorded already.
    void trackCompleteLevel(int level, std::string_view difficulty);
    void grant(std::string_view id);

private:
    GameVars& _vars;
    qmgameapi::QMGameAPI& _api;
    const core::Clock& _clock;
    const core::Log& _log;
};

}  // namespace jigsaw
