/*
 * Computes a CRC-32 through a table and an Adler-32 through two running sums. CRC32 keeps its
 * value between updates, so data may arrive in pieces, while Adler::checkSum takes its whole
 * stretch in one call.
 */
#include "qmgamewrapper/device/Checksums.h"

#include <algorithm>
#include <array>

namespace qmgamewrapper {
namespace {

constexpr std::uint32_t REFLECTED_POLYNOMIAL = 0xEDB88320;

constexpr auto CRC_TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        auto entry = byte;
        for (int bit = 0; bit < 8; ++bit) {
            entry = (entry & 1U) != 0 ? (entry >> 1U) ^ REFLECTED_POLYNOMIAL : entry >> 1U;
        }
        table[byte] = entry;
    }
    return table;
}();

}  // namespace

void CRC32::update(core::ByteView bytes) {
    // The inversion undoes the one at the end of the last update, so "a" then "b" gives the same
    // value as "ab".
    auto crc = ~_value;
    for (const auto byte : bytes) {
        crc = CRC_TABLE[(crc ^ byte) & 0xFFU] ^ (crc >> 8U);
    }
    _value = ~crc;
}

std::uint32_t Adler::checkSum(core::ByteView bytes, std::size_t start, std::size_t length) {
    // A start beyond the end leaves no bytes, and the result is then 1.
    bytes = bytes.subspan(std::min(start, bytes.size()));
    if (length != 0) {
        bytes = bytes.first(std::min(length, bytes.size()));
    }
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (!bytes.empty()) {
        const auto block = bytes.first(std::min(NMAX, bytes.size()));
        for (const auto byte : block) {
            a += byte;
            b += a;
        }
        a %= BASE;
        b %= BASE;
        bytes = bytes.subspan(block.size());
    }
    // The single byte 0x61 makes both sums 98, which gives 0x00620062.
    return (b << 16U) | a;
}

}  // namespace qmgamewrapper
