#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Handle.h"
#include "core/Log.h"
#include "core/Signal.h"

namespace qmgamewrapper {

/// Runs the action strings of the host's data files: "verb,argument,argument;verb,...". Nothing is trimmed.
class ActionManager {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(const Arguments& arguments)>;

    /// Its handlers get each part whose verb is unknown, unsplit, as their one argument.
    static constexpr std::string_view DEFAULT = "DEFAULT";

    explicit ActionManager(const core::Log& log) : _log(log) {}

    /// Runs the action string as one list, with whatever its actions run in turn.
    void doAction(std::string_view action);
    /// Makes one list of all that runs while it is held, such as the parts of a button's action.
    [[nodiscard]] core::Handle holdList();
    /// A verb's handlers run in the order of registration. Cancelling the connection unregisters the handler.
    core::Connection registerAction(std::string_view verb, Handler handler);
    void clear() { _handlers.clear(); }

    /// Fires when the outermost list ends, for work that is best done once after many actions, such as storing
    /// what they set.
    core::Signal<> listEnded;

private:
    void doPart(const std::string& part);

    const core::Log& _log;
    std::map<std::string, core::Signal<const Arguments&>, std::less<>> _handlers;
    bool _hasDefault = false;
    /// How many lists are running, one inside another.
    int _listDepth = 0;
};

}  // namespace qmgamewrapper
