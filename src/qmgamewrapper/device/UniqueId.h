#pragma once

#include <filesystem>
#include <string>

#include "core/RandomSource.h"
#include "platform/net/Network.h"

namespace qmgamewrapper {

/// What tells this device from others when no extension does.
class UniqueId {
public:
    UniqueId(const platform::Network& network, core::RandomSource& random, const std::filesystem::path& storageFolder)
        : _network(network), _random(random), _folder(storageFolder), _file(storageFolder / ".uniqid") {}

    /// A network interface's hardware address, or else a random text that is kept in the storage folder. Throws
    /// when that file cannot be read or written, or is a link that leads out of the folder.
    [[nodiscard]] std::string get() const;

private:
    [[nodiscard]] std::string stored() const;
    [[nodiscard]] std::string create() const;

    const platform::Network& _network;
    core::RandomSource& _random;
    std::filesystem::path _folder;
    std::filesystem::path _file;
};

}  // namespace qmgamewrapper
