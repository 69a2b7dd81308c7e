#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/Log.h"
#include "core/Value.h"

namespace platform {

/// Persistent maps by name, each one CBOR file in a folder. No name can lead out of the folder.
class Stores {
public:
    Stores(std::filesystem::path folder, const core::Log& log) : _folder(std::move(folder)), _log(log) {}

    /// Empty for a store that was never written. A file that cannot be read is logged and set aside.
    core::Value::Map read(std::string_view name);
    /// Replaces the store atomically, and is on the disk when it returns. On failure it logs, gives false and
    /// leaves the old contents.
    bool write(std::string_view name, const core::Value::Map& contents);

    [[nodiscard]] std::filesystem::path pathOf(std::string_view name) const;

private:
    /// Nothing for a file that cannot be read.
    [[nodiscard]] std::optional<core::Value::Map> parse(std::string_view name) const;
    bool setAside(std::string_view name);

    std::filesystem::path _folder;
    const core::Log& _log;
};

}  // namespace platform
