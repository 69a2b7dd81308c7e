#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace core {

/// A table of fields and functions reached by name: how the host and a module talk without sharing a class.
class ScriptObject {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    /// Without a setter the field is read-only.
    void defineField(std::string name, Getter getter, Setter setter = {});
    void defineFunction(std::string name, Value::Function function);
    /// Forgets every member, for an owner that goes while others may still hold the table.
    void clear();

    [[nodiscard]] bool has(std::string_view name) const;
    /// Null for a name that the object lacks.
    [[nodiscard]] Value get(std::string_view name) const;
    /// Throws `TypeError` for a field that is absent or read-only.
    void set(std::string_view name, const Value& value) const;
    /// Throws `TypeError` for a member that is no function. The function may destroy this object.
    Value call(std::string_view name, const Value::List& arguments = {}) const;

private:
    struct Member {
        Getter getter;
        Setter setter;
    };

    std::map<std::string, Member, std::less<>> _members;
};

}  // namespace core
