/*
 * Keeps named functions in a map whose entries are shared with the handles given to those who add
 * them. An entry's pointer to its table doubles as its active flag: cancelling, replacement and
 * the table's end all clear it. Arguments are first brought to the function's parameter count and
 * then converted one by one, and a value that does not fit throws.
 */
#include "qmgamewrapper/loading/CallTable.h"

#include <utility>

#include <fmt/core.h>

#include "core/Numbers.h"

namespace qmgamewrapper {

using core::Value;

/// Leaves the table as soon as its handle is cancelled, since its function may belong to an object that is going.
struct CallTable::Entry final : core::Handle::Registration {
    Entry(CallTable* table, std::string entryName, Function entryFunction)
        : owner(table), name(std::move(entryName)), function(std::move(entryFunction)) {}

    [[nodiscard]] bool active() const override { return owner != nullptr; }

    void cancel() override {
        // The owner is cleared before the search, so a second cancel does nothing.
        if (auto* table = std::exchange(owner, nullptr)) {
            const auto found = table->_entries.find(name);
            if (found != table->_entries.end() && found->second.get() == this) {
                table->_entries.erase(found);
            }
        }
    }

    CallTable* owner;
    std::string name;
    Function function;
};

// Handles may outlive the table. Without an owner, their later cancel does not reach into the
// destroyed map.
CallTable::~CallTable() {
    for (const auto& [name, entry] : _entries) {
        entry->owner = nullptr;
    }
}

std::optional<Value> CallTable::call(std::string_view name, const Value::List& arguments) const {
    const auto found = _entries.find(name);
    if (found == _entries.end()) {
        return std::nullopt;
    }
    // Held, because the function may end its own registration.
    const auto entry = found->second;
    return entry->function(arguments);
}

std::map<std::string, CallTable::Function> CallTable::functions() const {
    std::map<std::string, Function> functions;
    for (const auto& [name, entry] : _entries) {
        // Held weakly, so that a copy kept by the game does not prolong the life of a function
        // whose registration has ended.
        functions.emplace(name, [weak = std::weak_ptr(entry)](const Value::List& arguments) {
            const auto held = weak.lock();
            return held && held->active() ? held->function(arguments) : Value();
        });
    }
    return functions;
}

core::Connection CallTable::insert(std::string name, Function function) {
    auto entry = std::make_shared<Entry>(this, name, std::move(function));
    if (const auto replaced = _entries.find(name); replaced != _entries.end()) {
        // The old handle is still with its holder. Cut off here, it can no longer remove the new
        // entry of the same name.
        replaced->second->owner = nullptr;
    }
    _entries.insert_or_assign(std::move(name), entry);
    return core::Connection(std::move(entry));
}

Value::List CallTable::padded(Value::List arguments, std::size_t count, Surplus surplus) {
    if (surplus == Surplus::Refused && arguments.size() > count) {
        throw core::TypeError(fmt::format("Expected at most {} arguments, got {}", count, arguments.size()));
    }
    // For a function of three parameters, one argument is filled up with two nulls, and five
    // ignored-surplus arguments are cut to the first three.
    arguments.resize(count);
    return arguments;
}

void CallTable::convert(const Value& argument, std::string& parameter) {
    parameter = argument.is(Value::Kind::Number) ? argument.toText() : argument.asText();
}

void CallTable::convert(const Value& argument, bool& parameter) {
    parameter = argument.asBool();
}

void CallTable::convert(const Value& argument, double& parameter) {
    parameter = argument.asNumber();
}

void CallTable::convert(const Value& argument, int& parameter) {
    parameter = core::toInt32(argument.asNumber());
}

void CallTable::convert(const Value& argument, Value::Map& parameter) {
    parameter = argument.asMap();
}

void CallTable::convert(const Value& argument, Value::Picture& parameter) {
    parameter = argument.asPicture();
}

void CallTable::convert(const Value& argument, Value::Function& parameter) {
    // A null leaves the parameter as `read` made it, which is an empty function.
    if (!argument.isNull()) {
        parameter = argument.asFunction();
    }
}

}  // namespace qmgamewrapper
