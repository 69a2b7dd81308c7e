#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Value.h"

namespace platform {

/// Persistent maps by name, each one CBOR file in a folder. No name can lead out of the folder.
///
/// A file is set aside only when it has been read whole and is no store. One that cannot be read at all (opening,
/// sizing or reading it fails) is left exactly as it is: what is written to it waits until it can be read again,
/// so that nothing is ever built on the empty map that stands in for it.
class Stores {
public:
    Stores(std::filesystem::path folder, const core::Log& log) : _folder(std::move(folder)), _log(log) {}
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;
    /// Tries once more to write what waits.
    ~Stores();

    /// Empty for a store that was never written, and for one that cannot be read now.
    core::Value::Map read(std::string_view name);
    /// Nothing for a store that cannot be read now.
    std::optional<core::Value::Map> tryRead(std::string_view name);
    /// Replaces the store atomically, and is on the disk when it returns. On failure it logs, gives false and
    /// leaves the old contents. Refused, quietly, for a store whose last read failed, since `contents` may be built
    /// on the empty map that the read gave; a read that succeeds lifts that.
    bool write(std::string_view name, const core::Value::Map& contents);
    /// Sets these keys, beside those that the store holds, and is on the disk when it returns true. When the store
    /// cannot be read, the keys wait, and go with the next call that can read it.
    bool update(std::string_view name, const core::Value::Map& changes);

    [[nodiscard]] std::filesystem::path pathOf(std::string_view name) const;

private:
    struct Found {
        /// Nothing for a file that cannot be read or is no store.
        std::optional<core::Value::Map> contents;
        /// Why it cannot be read; empty for one that is no store.
        std::string failure;
    };

    [[nodiscard]] Found find(std::string_view name) const;
    bool replace(std::string_view name, const core::Value::Map& contents);
    bool setAside(std::string_view name);
    void noteUnreadable(std::string_view name, const std::string& reason);

    std::filesystem::path _folder;
    const core::Log& _log;
    /// Stores whose last read failed, which therefore take no whole new contents.
    std::set<std::string, std::less<>> _unread;
    /// Changes by store that wait for it to be readable.
    std::map<std::string, core::Value::Map, std::less<>> _waiting;
};

}  // namespace platform
