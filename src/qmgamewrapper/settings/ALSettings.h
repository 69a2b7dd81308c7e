#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Text.h"

namespace qmgamewrapper {

/// The host's settings: texts by short key, kept in the package description. docs/settings.md lists the keys.
class ALSettings {
public:
    ALSettings() = default;
    explicit ALSettings(core::TextTable table) : _table(std::move(table)) {}

    /// Replaces everything by what the package description holds. Throws `std::runtime_error` for malformed XML.
    void loadXML(std::string_view description);

    [[nodiscard]] std::optional<std::string> getSetting(std::string_view key) const;
    /// Reads the setting as "name,value;name,value" and gives the value of the first entry called `name`.
    [[nodiscard]] std::optional<std::string> getSubSetting(std::string_view key, std::string_view name) const;

    [[nodiscard]] bool has(std::string_view key) const { return _table.contains(key); }
    [[nodiscard]] bool is(std::string_view key, std::string_view value) const { return getSetting(key) == value; }

    std::string applicationId;
    std::string renderMode;

private:
    core::TextTable _table;
};

/// An entry of a list setting: the first two of its fields, which commas separate.
struct SettingEntry {
    static SettingEntry parse(std::string_view entry);

    std::string name;
    /// Absent for an entry without a comma.
    std::optional<std::string> value;
};

}  // namespace qmgamewrapper
