/*
 * Reads the build's values from a text file into a table, expanding environment variables once,
 * while loading. Lookups give an empty string both for a missing key and for an empty value.
 */
#include "platform/io/BuildValues.h"

#include <cstdlib>

#include "core/TextKind.h"
#include "platform/io/Files.h"

namespace platform {
namespace {

constexpr auto NOT_FOUND = std::string_view::npos;

std::string expandVariables(std::string_view value) {
    std::string result;
    // Without "${", `open` is the end marker, and the search for '}' from there fails too. An
    // unclosed "${" stays as written. What a variable holds is not expanded again, as only the
    // rest of `value` is searched.
    for (auto open = value.find("${"); value.find('}', open) != NOT_FOUND; open = value.find("${")) {
        const auto close = value.find('}', open);
        const char* variable = std::getenv(std::string(value.substr(open + 2, close - open - 2)).c_str());
        if (!variable) {
            return {};
        }
        result.append(value.substr(0, open)).append(variable);
        value.remove_prefix(close + 1);
    }
    return result.append(value);
}

}  // namespace

BuildValues BuildValues::load(const std::filesystem::path& applicationFolder) {
    BuildValues values;
    const auto text = readTextFile(applicationFolder / "build.ini").value_or("");
    if (core::oversizeOf(text, core::texts::SETTINGS_FILE)) {
        return values;
    }
    for (const auto& untrimmed : core::split(text, '\n')) {
        const auto line = core::trim(untrimmed);
        const auto equals = line.find('=');
        if (equals != NOT_FOUND && !line.starts_with('#')) {
            // Only the first '=' divides the line, so a value may contain more; a repeated key
            // keeps its last value.
            values.set(std::string(core::trim(line.substr(0, equals))),
                       expandVariables(core::trim(line.substr(equals + 1))));
        }
    }
    return values;
}

std::string BuildValues::get(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}

}  // namespace platform
