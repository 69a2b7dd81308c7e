#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/TextKind.h"
#include "core/Value.h"

namespace core {

/// Input nested deeper than this counts as malformed.
inline constexpr std::size_t MAX_NESTING = 64;
/// Input of more values than this counts as malformed too. A value costs some 60 bytes once built, so a parse stays
/// within some 30 MB however its bytes are packed: a store of 128 MiB of one-byte values would otherwise take
/// gigabytes. The largest store, the device table, holds at most 10,000 keys, and a saved game some thousands.
inline constexpr std::size_t MAX_VALUES = std::size_t{1} << 19U;

/// Nothing unless the whole input is one well-formed value, and the text fits its kind.
std::optional<Value> parseJson(std::string_view text, const TextKind& kind);
std::optional<Value> parseCbor(ByteView bytes);

/// Whole numbers are written as integers; functions, objects and pictures as null.
std::string toJson(const Value& value);
Bytes toCbor(const Value& value);

/// The outcome of reading one value from the front of a stream.
struct CborPrefix {
    enum class Status { Complete, Incomplete, Malformed };

    Status status = Status::Malformed;
    Value value;
    /// The bytes that a complete value took.
    std::size_t length = 0;
};

CborPrefix parseCborPrefix(ByteView bytes);

}  // namespace core
