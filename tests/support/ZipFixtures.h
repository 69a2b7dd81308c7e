#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bytes.h"

namespace support {

/// A well-formed ZIP archive of `count` empty stored entries named "0", "1" and so on, with the ZIP64 end records
/// when the count needs them: some 90 bytes an entry, where a zip library builds hundreds for each.
inline core::Bytes zipOfEmptyEntries(std::size_t count) {
    constexpr std::uint64_t MOST_IN_16_BITS = 0xFFFF;
    core::Bytes zip;
    const auto put = [&zip](std::uint64_t number, int width) {
        for (int i = 0; i < width; ++i) {
            zip.push_back(static_cast<std::uint8_t>(number >> (8U * static_cast<unsigned>(i))));
        }
    };
    const auto putName = [&zip](std::size_t index) {
        const auto name = std::to_string(index);
        zip.insert(zip.end(), name.begin(), name.end());
    };
    // Stored, no flags, the first DOS date, no checksum or sizes since every entry is empty.
    const auto putCommonFields = [&put](std::size_t index) {
        put(20, 2);
        put(0, 2);
        put(0, 2);
        put(0, 2);
        put(0x21, 2);
        put(0, 4);
        put(0, 4);
        put(0, 4);
        put(std::to_string(index).size(), 2);
        put(0, 2);
    };
    std::vector<std::uint64_t> localHeaders;
    for (std::size_t index = 0; index < count; ++index) {
        localHeaders.push_back(zip.size());
        put(0x04034B50, 4);
        putCommonFields(index);
        putName(index);
    }
    const std::uint64_t directoryStart = zip.size();
    for (std::size_t index = 0; index < count; ++index) {
        // Made by version 2.0; no comment, the first disk, no attributes.
        put(0x02014B50, 4);
        put(20, 2);
        putCommonFields(index);
        put(0, 2);
        put(0, 2);
        put(0, 2);
        put(0, 4);
        put(localHeaders[index], 4);
        putName(index);
    }
    const std::uint64_t directoryBytes = zip.size() - directoryStart;
    if (count > MOST_IN_16_BITS) {
        const std::uint64_t record = zip.size();
        put(0x06064B50, 4);
        put(44, 8);
        put(45, 2);
        put(45, 2);
        put(0, 4);
        put(0, 4);
        put(count, 8);
        put(count, 8);
        put(directoryBytes, 8);
        put(directoryStart, 8);
        put(0x07064B50, 4);
        put(0, 4);
        put(record, 8);
        put(1, 4);
    }
    const auto shortCount = std::min<std::uint64_t>(count, MOST_IN_16_BITS);
    put(0x06054B50, 4);
    put(0, 2);
    put(0, 2);
    put(shortCount, 2);
    put(shortCount, 2);
    put(directoryBytes, 4);
    put(directoryStart, 4);
    put(0, 2);
    return zip;
}

}  // namespace support
