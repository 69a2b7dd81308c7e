#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Text.h"

namespace platform {

/// What differs from one build to the next and is no setting: service addresses, account keys, tool paths.
class BuildValues {
public:
    BuildValues() = default;
    explicit BuildValues(core::TextTable values) : _values(std::move(values)) {}

    /// Reads the "key = value" lines of "build.ini"; a missing file, or one longer than a settings file may be, gives
    /// no values. "${NAME}" in a value stands for that environment variable, and a value that names an unset one is
    /// empty as a whole.
    static BuildValues load(const std::filesystem::path& applicationFolder);

    /// Empty when the build has no such value.
    [[nodiscard]] std::string get(std::string_view key) const;
    void set(std::string key, std::string value) { _values.insert_or_assign(std::move(key), std::move(value)); }

private:
    core::TextTable _values;
};

}  // namespace platform
