#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "core/Value.h"

namespace tools {
class SimulatedDevice;
}

namespace support {

/// The test's end of the puppet module: a game API that records what the host does, and calls the host on request.
class PuppetGame {
public:
    static constexpr const char* EXTENSION_ID = "test.puppet";
    static constexpr const char* GAME_ID = "com.quillmoor.puppet";

    PuppetGame(core::EventLoop& loop, tools::SimulatedDevice& device);

    /// Each is an event of its own. What the host throws is thrown on.
    core::Value call(const std::string& name, const core::Value::List& arguments = {});
    void send(const std::string& command, const core::Value::List& arguments = {});

    /// Gives the API a field that refuses to be written and reads as null.
    void spoil(const std::string& field);
    void offerClass(const std::string& fullName, core::Value::Object object);
    void withdrawAPI();

    /// The API's fields, and its configuration flags.
    core::Value::Map fields;
    std::vector<std::string> messages;
    /// Runs inside the host's "__containerReady".
    std::function<void()> onContainerReady = [this] { send("qmGameReady"); };
    std::function<void(const std::string& message)> onMessage = [](const std::string&) {};
    int disposals = 0;

private:
    void expose(core::ScriptObject& object, const std::string& field);
    core::Value callFromModule(const core::Value& function, const core::Value::List& arguments);
    void publishClasses();

    core::EventLoop& _loop;
    tools::SimulatedDevice& _device;
    core::Value::Object _api;
    core::Value::Map _classes;
    core::Value _commandEntry;
};

}  // namespace support
