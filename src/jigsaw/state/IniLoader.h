#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Handle.h"
#include "core/Text.h"

namespace platform {
class HttpClient;
}

namespace jigsaw {

/// Reads lines of "key = value". A line that begins with "#" or has no "=" is skipped, a second "=" ends the value,
/// and of two lines with one key the later counts.
class IniLoader {
public:
    /// Nothing for a text longer than a settings file may be (`core::texts::SETTINGS_FILE`).
    static std::optional<core::TextTable> parse(std::string_view text);
    /// Nothing for a file that is missing, cannot be read or is too long.
    static std::optional<core::TextTable> load(const std::filesystem::path& file);
};

/// The same reader for a file that is fetched by its address.
class EmbeddedIniLoader {
public:
    /// An empty `assetDir` is set to the game's folder, its name and "/", by the first file that arrives.
    EmbeddedIniLoader(platform::HttpClient& http, std::string& assetDir) : _http(http), _assetDir(assetDir) {}

    /// `onLoaded` gets nothing when the file cannot be fetched or is too long.
    core::Request load(const std::string& address, std::function<void(std::optional<core::TextTable>)> onLoaded);

private:
    platform::HttpClient& _http;
    std::string& _assetDir;
};

}  // namespace jigsaw
