/*
 * Drives a game's class table from the host's side. The constructor hands the game an operations
 * object, `declareReady` gives it the command callback, and what the game sends through either is
 * written to one list in order of arrival, which `take` reads and empties.
 */
#include "support/FakeGameHost.h"

#include <utility>

#include "core/ScriptObject.h"
#include "core/Text.h"

namespace support {

using core::Value;

FakeGameHost::FakeGameHost(Value::Object apiClass)
    : operations(std::make_shared<core::ScriptObject>()), _api(std::move(apiClass)) {
    _api->set("wrapperAPI", operations);
}

void FakeGameHost::offer(const std::string& name, Value result) {
    // The function keeps a pointer to this host, so the host must outlive every call that the game
    // makes through it.
    operations->defineFunction(name, [this, name, result = std::move(result)](const Value::List& arguments) {
        record(name, arguments);
        return result;
    });
}

void FakeGameHost::setFlag(std::string_view name, bool value) const {
    _api->get("config").asObject()->set(name, value);
}

void FakeGameHost::declareReady() {
    const Value::Function command = [this](const Value::List& arguments) {
        const std::string& name = arguments.at(0).asText();
        lastGameId = arguments.at(1).asText();
        record(name, arguments.at(2).asList());
        if (onCommand) {
            onCommand(name);
        }
        if (name == "qmRequestQuitGame" && onQuit) {
            onQuit();
        }
        return Value();
    };
    _api->call("__containerReady", {command});
}

void FakeGameHost::send(std::string_view message) const {
    _api->call("__onContainerMessage", {message, Value::List(1)});
}

void FakeGameHost::shutDown() const {
    send("qmwGameQuitting");
    _api->call("__dispose");
}

std::vector<std::string> FakeGameHost::take(std::string_view part) {
    auto taken = std::exchange(heard, {});
    // Entries without the part are dropped, not kept for a later call: with "a()" and "b()" heard,
    // taking "a" returns the first and leaves nothing.
    std::erase_if(taken, [part](const std::string& entry) { return !core::contains(entry, part); });
    return taken;
}

void FakeGameHost::record(const std::string& name, const Value& arguments) {
    heard.push_back(name + "(" + arguments.toText() + ")");
}

}  // namespace support
