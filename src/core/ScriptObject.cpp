/*
 * Keeps a map from names to getter and setter pairs, in which a function is a read-only field
 * whose getter returns it, so that `call` goes through `get`.
 */
#include "core/ScriptObject.h"

#include <fmt/core.h>

namespace core {

void ScriptObject::defineField(std::string name, Getter getter, Setter setter) {
    // A name defined twice keeps the later definition.
    _members.insert_or_assign(std::move(name), Member{std::move(getter), std::move(setter)});
}

void ScriptObject::defineFunction(std::string name, Value::Function function) {
    defineField(std::move(name), [function = std::move(function)] { return Value(function); });
}

void ScriptObject::clear() {
    _members.clear();
}

bool ScriptObject::has(std::string_view name) const {
    return _members.contains(name);
}

Value ScriptObject::get(std::string_view name) const {
    const auto found = _members.find(name);
    return found == _members.end() ? Value() : found->second.getter();
}

void ScriptObject::set(std::string_view name, const Value& value) const {
    const auto found = _members.find(name);
    if (found == _members.end() || !found->second.setter) {
        throw TypeError(fmt::format("Cannot set the field {}", name));
    }
    found->second.setter(value);
}

Value ScriptObject::call(std::string_view name, const Value::List& arguments) const {
    // The copy in this local keeps the callable alive even if it clears or destroys the table
    // while it runs.
    const Value function = get(name);
    // An absent name reads as null, and so fails here as well.
    if (!function.is(Value::Kind::Function)) {
        throw TypeError(fmt::format("{} is not a function", name));
    }
    return function.asFunction()(arguments);
}

}  // namespace core
