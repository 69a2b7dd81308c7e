#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/Log.h"

namespace qmgamewrapper {

class FileStorage;

struct GameLocation {
    enum class Source { Packaged, DownloadedFirst };

    /// The module's file, relative to the application folder.
    std::string name;
    Source source = Source::Packaged;
};

/// Decides which code may run: a module of the application folder, or a downloaded one that the maker signed.
class ModuleFiles {
public:
    static constexpr std::string_view EXTENSION = ".so";
    /// Added to the module's name, it names the file that holds the raw Ed25519 signature.
    static constexpr std::string_view SIGNATURE_SUFFIX = ".sig";

    /// `publicKey` is the raw Ed25519 key in hexadecimal; without one no downloaded module runs.
    ModuleFiles(const FileStorage& files, std::string publicKey, const core::Log& log)
        : _files(files), _publicKey(std::move(publicKey)), _log(log) {}

    /// The very bytes that were checked. Throws `platform::ModuleError` when there is nothing to read.
    [[nodiscard]] core::Bytes read(const GameLocation& location) const;

private:
    [[nodiscard]] std::optional<core::Bytes> readSignedCopy(const std::string& name) const;

    const FileStorage& _files;
    std::string _publicKey;
    const core::Log& _log;
};

}  // namespace qmgamewrapper
