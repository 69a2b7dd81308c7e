#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/Bytes.h"

namespace core {

class Image;
class ScriptObject;

/// A value of another kind than was asked for, or a by-name access that its object does not allow.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What stores keep and what by-name calls carry. Lists, maps and bytes are copied with the value.
///
/// A function, object or picture that a module made holds the module's code: it must be gone before the module
/// is closed.
class Value {
public:
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value, std::less<>>;
    using Function = std::function<Value(const List& arguments)>;
    using Object = std::shared_ptr<ScriptObject>;
    using Picture = std::shared_ptr<const Image>;

// GCC takes these scoped names for shadows of the types that they stand for.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Kind { Null, Boolean, Number, Text, Bytes, List, Map, Function, Object, Picture };
#pragma GCC diagnostic pop

    Value();
    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T scalar) : _data(static_cast<std::conditional_t<std::is_same_v<T, bool>, bool, double>>(scalar)) {}
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(Bytes bytes);
    Value(List list);
    Value(Map map);
    /// An empty function, object or picture gives null.
    Value(Function function);
    Value(Object object);
    Value(Picture picture);

    // Out of line, so that the many files that pass values around do not each compile the variant's machinery.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(_data.index()); }
    [[nodiscard]] bool is(Kind wanted) const { return kind() == wanted; }
    [[nodiscard]] bool isNull() const { return is(Kind::Null); }

    /// These throw `TypeError` unless the value is of that very kind.
    [[nodiscard]] bool asBool() const;
    [[nodiscard]] double asNumber() const;
    [[nodiscard]] const std::string& asText() const;
    [[nodiscard]] const Bytes& asBytes() const;
    [[nodiscard]] const List& asList() const;
    [[nodiscard]] const Map& asMap() const;
    [[nodiscard]] const Function& asFunction() const;
    [[nodiscard]] const Object& asObject() const;
    [[nodiscard]] const Picture& asPicture() const;

    /// A map's member; null when it is absent or this is no map.
    [[nodiscard]] const Value& member(std::string_view name) const;

    /// False for null, false, 0, NaN and the empty text.
    [[nodiscard]] bool truthy() const;
    /// A number, the number that a text begins with, 0 or 1 for a Boolean, 0 for null; otherwise NaN.
    [[nodiscard]] double toNumber() const;
    /// Text as it is, "null", "true", "3", a list's elements joined by commas, "[object Object]".
    [[nodiscard]] std::string toText() const;

    /// Functions equal nothing; objects and pictures are compared by identity.
    bool operator==(const Value& other) const;

private:
    template <class T>
    const T& get(Kind wanted) const;

    std::variant<std::monostate, bool, double, std::string, Bytes, List, Map, Function, Object, Picture> _data;
};

}  // namespace core
