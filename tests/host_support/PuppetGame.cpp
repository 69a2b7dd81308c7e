/*
 * Plays the game module's part towards the host under test. The constructor builds a script object
 * whose fields read and write one shared map, and publishes it as a class in the simulated
 * device's answer to "start". The host calls the functions defined on that object, and the test
 * calls back through it, with each call dispatched on the event loop.
 */
#include "host_support/PuppetGame.h"

#include <optional>

#include "core/ScriptObject.h"
#include "qmgamewrapper/loading/ApiProxy.h"
#include "qmgamewrapper/settings/Guard.h"
#include "simulator/SimulatedDevice.h"

namespace support {

using core::Value;

PuppetGame::PuppetGame(core::EventLoop& loop, tools::SimulatedDevice& device)
    : _loop(loop), _device(device), _api(std::make_shared<core::ScriptObject>()) {
    const auto config = std::make_shared<core::ScriptObject>();
    for (const auto* flag : {"showQuitButtons", "showMoreGamesButtons", "showLeaderboardButtons"}) {
        expose(*config, flag);
    }
    for (const auto* field : {"platform", "playerName", "wrapperAPI", "config", "gameHandlesBackButton"}) {
        expose(*_api, field);
    }
    fields = {{"config", config}, {"gameHandlesBackButton", false}};

    _api->defineFunction("__containerReady", [this](const Value::List& arguments) {
        // Must be stored before the callback runs, because the default callback sends a command at
        // once and needs it.
        _commandEntry = arguments.at(0);
        onContainerReady();
        return Value();
    });
    _api->defineFunction("__onContainerMessage", [this](const Value::List& arguments) {
        messages.push_back(arguments.at(0).asText());
        onMessage(arguments.at(0).asText());
        return Value();
    });
    _api->defineFunction("__dispose", [this](const Value::List&) { return Value(++disposals); });
    offerClass(qmgamewrapper::ApiProxy::API_CLASS, _api);
}

Value PuppetGame::call(const std::string& name, const Value::List& arguments) {
    return callFromModule(fields.at("wrapperAPI").asObject()->get(name), arguments);
}

void PuppetGame::send(const std::string& command, const Value::List& arguments) {
    callFromModule(_commandEntry, {command, GAME_ID, arguments});
}

void PuppetGame::spoil(const std::string& field) {
    _api->defineField(field, [] { return Value(); });
}

void PuppetGame::offerClass(const std::string& fullName, Value::Object object) {
    // A class of the same name is replaced. The device gets the whole map again, since the answer
    // holds a copy of no single entry's change.
    _classes[fullName] = std::move(object);
    publishClasses();
}

void PuppetGame::withdrawAPI() {
    _classes.erase(qmgamewrapper::ApiProxy::API_CLASS);
    publishClasses();
}

void PuppetGame::expose(core::ScriptObject& object, const std::string& field) {
    // The name is captured by value because the parameter is gone when the accessors run. Reading
    // a field that was not set inserts a null entry for it.
    object.defineField(
        field, [this, field] { return fields[field]; }, [this, field](const Value& value) { fields[field] = value; });
}

Value PuppetGame::callFromModule(const Value& function, const Value::List& arguments) {
    Value result;
    std::optional<std::string> failure;
    // The failure leaves the event as text and is thrown again outside it, so the caller sees a
    // std::runtime_error whatever type the host threw.
    _loop.dispatch(
        [&] { failure = qmgamewrapper::failureOf([&] { result = _api->call("fromModule", {function, arguments}); }); });
    if (failure) {
        throw std::runtime_error(*failure);
    }
    return result;
}

void PuppetGame::publishClasses() {
    _device.answer(EXTENSION_ID, "start", _classes);
}

}  // namespace support
