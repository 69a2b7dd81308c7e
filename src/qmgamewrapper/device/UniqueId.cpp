/*
 * Finds a lasting id for the device, trying a network hardware address first, then a stored text,
 * then a new random one. The file is not touched when an interface serves. A new id is written
 * before it is returned, so that later calls can read the same one.
 */
#include "qmgamewrapper/device/UniqueId.h"

#include <fmt/core.h>

#include "core/Text.h"
#include "platform/io/Files.h"

namespace qmgamewrapper {
namespace {

constexpr std::size_t SHORTEST_STORED_ID = 3;
constexpr std::size_t SHORTEST_NEW_ID = 128;
constexpr double PIECE_RANGE = 4294967296.0;

}  // namespace

std::string UniqueId::get() const {
    for (const auto& candidate : _network.interfaces()) {
        if (candidate.active && !candidate.hasParent) {
            return candidate.hardwareAddress;
        }
    }
    const auto id = stored();
    // A missing file reads as empty text and so leads to a new id, as does a stored text under
    // three characters.
    return id.size() >= SHORTEST_STORED_ID ? id : create();
}

std::string UniqueId::stored() const {
    // The id goes to servers, so it must not be read from any other file.
    if (!platform::staysInside(_folder, _file)) {
        throw std::runtime_error(_file.string() + " leads out of " + _folder.string());
    }
    if (!std::filesystem::exists(_file)) {
        return {};
    }
    if (auto id = platform::readTextFile(_file)) {
        return *std::move(id);
    }
    // Returning empty text here would make get overwrite an id that exists but cannot be read just
    // now.
    throw std::runtime_error("Cannot read " + _file.string());
}

std::string UniqueId::create() const {
    std::string id;
    while (id.size() < SHORTEST_NEW_ID) {
        // A draw of 0.5 adds 2147483648-000000, which is 17 characters; eight such pieces give 136
        // and end the loop.
        id += core::replaceFirst(fmt::format("{:.6f}", _random.next() * PIECE_RANGE), ".", "-");
    }
    platform::writeFileAtomically(_file, core::asBytes(id));
    return id;
}

}  // namespace qmgamewrapper
