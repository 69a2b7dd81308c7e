#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Bytes.h"

namespace qmgamewrapper {

/// The running CRC-32 of zlib and PNG.
class CRC32 {
public:
    void reset() { _value = 0; }
    void update(core::ByteView bytes);
    void writeString(std::string_view text) { update(core::asBytes(text)); }
    [[nodiscard]] std::uint32_t getValue() const { return _value; }

private:
    std::uint32_t _value = 0;
};

/// The Adler-32 of RFC 1950.
struct Adler {
    static constexpr std::uint32_t BASE = 65521;
    /// The most bytes that can be summed before 32 bits overflow.
    static constexpr std::size_t NMAX = 5552;

    /// The stretch is cut to the buffer; a length of 0 runs to its end.
    static std::uint32_t checkSum(core::ByteView bytes, std::size_t start = 0, std::size_t length = 0);
    static std::uint32_t stringChecksum(std::string_view text) { return checkSum(core::asBytes(text)); }
};

}  // namespace qmgamewrapper
