#include "qmgamewrapper/loading/CallTable.h"

#include <fmt/core.h>

#include "core/Numbers.h"

namespace qmgamewrapper {

using core::Value;

Value::List CallTable::padded(Value::List arguments, std::size_t count) {
    if (arguments.size() > count) {
        throw core::TypeError(fmt::format("Expected at most {} arguments, got {}", count, arguments.size()));
    }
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
    if (!argument.isNull()) {
        parameter = argument.asFunction();
    }
}

}  // namespace qmgamewrapper
