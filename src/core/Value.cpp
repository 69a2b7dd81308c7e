/*
 * Implements a tagged value whose tag is the index of the variant's alternative, so kind and
 * contents cannot disagree. The `as` accessors go through `get`, which checks the kind, while
 * `truthy`, `toNumber` and `toText` switch on it and accept every kind. Lists and maps hold values
 * in turn, so copying, comparing and turning a list into text work down through them.
 */
#include "core/Value.h"

#include <array>
#include <cmath>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/Text.h"

namespace core {
namespace {

std::string_view nameOf(Value::Kind kind) {
    // In the order of `Kind`, which is also that of the variant's alternatives; a new kind needs
    // the same place in all three.
    static constexpr std::array NAMES = {"null",   "a Boolean", "a number",   "text",      "bytes",
                                         "a list", "a map",     "a function", "an object", "a picture"};
    return NAMES.at(static_cast<std::size_t>(kind));
}

std::string listToText(const Value::List& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& element : list) {
        // A null element leaves its place empty, though null alone reads "null": a list of 1, null
        // and 2 gives "1,,2".
        texts.push_back(element.isNull() ? "" : element.toText());
    }
    return join(texts, ",");
}

}  // namespace

Value::Value() = default;
// Without this overload a literal would fit both `std::string_view` and `std::string`, and the
// call would be ambiguous.
Value::Value(const char* text) : _data(std::string(text)) {}
Value::Value(std::string_view text) : _data(std::string(text)) {}
Value::Value(std::string text) : _data(std::move(text)) {}
Value::Value(Bytes bytes) : _data(std::move(bytes)) {}
Value::Value(List list) : _data(std::move(list)) {}
Value::Value(Map map) : _data(std::move(map)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Copied first, because `other` may be one of this value's own elements.
Value& Value::operator=(const Value& other) {
    *this = Value(other);
    return *this;
}

Value::Value(Function function) {
    // An empty function leaves `_data` at its first alternative, null, so this constructor never
    // makes an empty value of kind Function.
    if (function) {
        _data = std::move(function);
    }
}

Value::Value(Object object) {
    if (object) {
        _data = std::move(object);
    }
}

Value::Value(Picture picture) {
    if (picture) {
        _data = std::move(picture);
    }
}

// `T` must be the alternative that `wanted` stands for, as the accessors below pair them. The
// result refers into this value, so assigning to or destroying the value ends its use.
template <class T>
const T& Value::get(Kind wanted) const {
    if (!is(wanted)) {
        throw TypeError(fmt::format("Expected {} but got {}", nameOf(wanted), nameOf(kind())));
    }
    return std::get<T>(_data);
}

bool Value::asBool() const {
    return get<bool>(Kind::Boolean);
}

double Value::asNumber() const {
    return get<double>(Kind::Number);
}

const std::string& Value::asText() const {
    return get<std::string>(Kind::Text);
}

const Bytes& Value::asBytes() const {
    return get<Bytes>(Kind::Bytes);
}

const Value::List& Value::asList() const {
    return get<List>(Kind::List);
}

const Value::Map& Value::asMap() const {
    return get<Map>(Kind::Map);
}

const Value::Function& Value::asFunction() const {
    return get<Function>(Kind::Function);
}

const Value::Object& Value::asObject() const {
    return get<Object>(Kind::Object);
}

const Value::Picture& Value::asPicture() const {
    return get<Picture>(Kind::Picture);
}

const Value& Value::member(std::string_view name) const {
    // One shared null, so that a reference can be returned for a missing member and lookups can be
    // chained without checks.
    static const Value absent;
    if (!is(Kind::Map)) {
        return absent;
    }
    const auto found = asMap().find(name);
    return found == asMap().end() ? absent : found->second;
}

bool Value::truthy() const {
    switch (kind()) {
        case Kind::Null:
            return false;
        case Kind::Boolean:
            return asBool();
        case Kind::Number:
            // NaN differs from 0, so it needs a test of its own.
            return asNumber() != 0 && !std::isnan(asNumber());
        case Kind::Text:
            return !asText().empty();
        default:
            // Empty lists, maps and bytes count as true.
            return true;
    }
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Null:
        case Kind::Boolean:
            return truthy() ? 1 : 0;
        case Kind::Number:
            return asNumber();
        case Kind::Text:
            return parseNumber(asText()).value_or(NOT_A_NUMBER);
        default:
            return NOT_A_NUMBER;
    }
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return asBool() ? "true" : "false";
        case Kind::Number:
            return formatNumber(asNumber());
        case Kind::Text:
            return asText();
        case Kind::Bytes:
            return fmt::format("[{} bytes]", asBytes().size());
        case Kind::List:
            return listToText(asList());
        default:
            return "[object Object]";
    }
}

bool Value::operator==(const Value& other) const {
    const auto equalsOther = [&other]<class T>(const T& mine) {
        if constexpr (std::is_same_v<T, Function>) {
            // `std::function` offers no comparison of two functions, so a list that holds one is
            // not equal even to itself.
            return false;
        } else {
            return mine == std::get<T>(other._data);
        }
    };
    // The kinds are compared first, since `std::get` throws when `other` holds another
    // alternative.
    return kind() == other.kind() && std::visit(equalsOther, _data);
}

}  // namespace core
