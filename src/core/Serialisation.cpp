/*
 * Turns JSON and CBOR into `Value` trees and back. For reading, the parser's events drive
 * `ValueBuilder`, which keeps the unfinished containers on a stack of its own and stops the parse
 * by returning false. CBOR arrives through `CborSource`, whose count of bytes read and note of a
 * read past the end let `parseCborPrefix` tell a cut-off value from a bad one; `parseCbor` builds
 * on that. For writing, `convert` makes a JSON tree that both writers share.
 */
#include "core/Serialisation.h"

#include <cmath>
#include <istream>
#include <streambuf>

#include <nlohmann/json.hpp>

namespace core {
namespace {

using Json = nlohmann::json;

/// Builds a value from the parser's events, which lets it refuse deep nesting before the stack runs out, and a
/// flood of small values before memory does.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    Value take() { return std::move(_result); }

    bool null() override { return add({}); }
    bool boolean(bool value) override { return add(value); }
    // `Value` holds a number as a double, so an integer beyond 2^53 may be rounded:
    // 9007199254740993 becomes 9007199254740992.
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(Bytes(std::move(value))); }
    bool start_object(std::size_t /*size*/) override { return open(true); }
    bool start_array(std::size_t /*size*/) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        _open.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const Json::exception& /*error*/) override {
        return false;
    }

private:
    struct Level {
        bool isMap = false;
        std::string key;
        Value::Map map;
        Value::List list;
    };

    bool open(bool isMap) {
        _open.push_back({.isMap = isMap});
        // With `MAX_NESTING` at 64, the 65th container open at once stops the parse.
        return _open.size() <= MAX_NESTING;
    }

    bool close() {
        Level level = std::move(_open.back());
        // Popped before `add` runs, so that the finished container lands in its parent, or in
        // `_result` when it was the outermost.
        _open.pop_back();
        return add(level.isMap ? Value(std::move(level.map)) : Value(std::move(level.list)));
    }

    bool add(Value value) {
        // A container counts when it closes, after its contents: `[1,2]` makes three values.
        if (++_values > MAX_VALUES) {
            return false;
        }
        if (_open.empty()) {
            _result = std::move(value);
        } else if (Level& level = _open.back(); level.isMap) {
            // A key that occurs twice keeps its last value.
            level.map.insert_or_assign(level.key, std::move(value));
        } else {
            level.list.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Level> _open;
    Value _result;
    std::size_t _values = 0;
};

/// Feeds the CBOR reader, and notes how far it read and whether it wanted more.
class CborSource final : public std::streambuf {
public:
    explicit CborSource(ByteView bytes) : _bytes(bytes) {}

    [[nodiscard]] std::size_t consumed() const { return _next; }
    [[nodiscard]] bool ranDry() const { return _ranDry; }

protected:
    int_type uflow() override {
        // Set only by a read past the end, so a value that stops exactly at the last byte leaves
        // it false.
        _ranDry = _next == _bytes.size();
        return _ranDry || opensChunksTooDeeply() ? traits_type::eof() : _bytes[_next++];
    }

private:
    // The reader recurses, without telling the builder, for each chunked string that opens inside another. It
    // does so from ever deeper stack frames, which is the only sign that tells those bytes from a string's content.
    bool opensChunksTooDeeply() {
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        // The first read sets the baseline; the difference from it is the stack used since, on a
        // stack that grows downwards.
        _firstFrame = _next == 0 ? frame : _firstFrame;
        return _firstFrame > frame && _firstFrame - frame > MAX_STACK_BYTES;
    }

    static constexpr std::uintptr_t MAX_STACK_BYTES = 1U << 20U;

    ByteView _bytes;
    std::size_t _next = 0;
    std::uintptr_t _firstFrame = 0;
    bool _ranDry = false;
};

Json numberToJson(double number) {
    // Up to 2^53 a double holds whole numbers exactly, and the cast to 64 bits cannot overflow. So
    // 3.0 is written as 3, while 2.5 and 1e300 stay floating; NaN and the infinities fail the
    // first comparison.
    const bool whole = std::abs(number) <= 0x1p53 && number == std::trunc(number);
    return whole ? Json(static_cast<std::int64_t>(number)) : Json(number);
}

Json convert(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Boolean:
            return value.asBool();
        case Value::Kind::Number:
            return numberToJson(value.asNumber());
        case Value::Kind::Text:
            return value.asText();
        case Value::Kind::Bytes:
            return Json::binary(value.asBytes());
        case Value::Kind::List: {
            auto list = Json::array();
            for (const auto& element : value.asList()) {
                list.push_back(convert(element));
            }
            return list;
        }
        case Value::Kind::Map: {
            auto map = Json::object();
            for (const auto& [name, member] : value.asMap()) {
                map[name] = convert(member);
            }
            return map;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<Value> parseJson(std::string_view text, const TextKind& kind) {
    ValueBuilder builder;
    // The parser is strict by default, so anything but white space after the value fails the
    // parse.
    if (oversizeOf(text, kind) || !Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return builder.take();
}

std::optional<Value> parseCbor(ByteView bytes) {
    auto prefix = parseCborPrefix(bytes);
    if (prefix.status != CborPrefix::Status::Complete || prefix.length != bytes.size()) {
        return std::nullopt;
    }
    return std::move(prefix.value);
}

CborPrefix parseCborPrefix(ByteView bytes) {
    CborSource source(bytes);
    std::istream stream(&source);
    ValueBuilder builder;
    if (Json::sax_parse(stream, &builder, Json::input_format_t::cbor, /*strict=*/false)) {
        return {CborPrefix::Status::Complete, builder.take(), source.consumed()};
    }
    // A refusal by the builder or the stack check counts as malformed, since more bytes could not
    // mend it; empty input is incomplete.
    return {source.ranDry() ? CborPrefix::Status::Incomplete : CborPrefix::Status::Malformed};
}

std::string toJson(const Value& value) {
    // `replace` puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return convert(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Bytes toCbor(const Value& value) {
    return Json::to_cbor(convert(value));
}

}  // namespace core
