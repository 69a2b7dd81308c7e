#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace support {

/// Plays the host towards a game API's class table, and records what the game sends.
class FakeGameHost {
public:
    explicit FakeGameHost(core::Value::Object apiClass);

    /// Gives the host an operation that records its calls and answers with `result`.
    void offer(const std::string& name, core::Value result = {});
    void setFlag(std::string_view name, bool value) const;
    void declareReady();
    void send(std::string_view message) const;
    /// As a real host ends a game: the quitting message, then `__dispose`.
    void shutDown() const;

    /// What was heard since the last call, as far as it contains `part`.
    std::vector<std::string> take(std::string_view part = "");

    const core::Value::Object operations;
    /// Commands and calls in order, each as "name(argument,argument)".
    std::vector<std::string> heard;
    std::string lastGameId;
    /// Runs inside the game's quit command.
    std::function<void()> onQuit;
    /// Runs inside each command of the game, once it is heard.
    std::function<void(const std::string& name)> onCommand;

private:
    void record(const std::string& name, const core::Value& arguments);

    core::Value::Object _api;
};

}  // namespace support
