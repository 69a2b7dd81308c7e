#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/Geometry.h"
#include "core/Image.h"

namespace platform {
class AudioDevice;
class Fonts;
class ImageCodec;
struct Pack;
class Sound;
}  // namespace platform

namespace core {
class Log;
}

namespace jigsaw {

/// The files of every pack loaded so far, by file name; a later file replaces an earlier one of its name.
class AssetLibrary {
public:
    AssetLibrary(const platform::ImageCodec& images, platform::AudioDevice& audio, platform::Fonts& fonts,
                 const core::Log& log)
        : _images(images), _audio(audio), _fonts(fonts), _log(log) {}

    void registerPack(platform::Pack pack);
    [[nodiscard]] const platform::ImageCodec& images() const { return _images; }

    [[nodiscard]] bool has(std::string_view name) const { return find(name) != nullptr; }
    /// A copy of the file's bytes; nothing for a name that is not registered.
    [[nodiscard]] std::optional<core::Bytes> getInstance(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> getText(std::string_view name) const;
    /// Decodes anew at each call, so ask once. Also nothing, with an error logged, for a file that is no picture.
    [[nodiscard]] std::optional<core::Image> getImage(std::string_view name) const;
    /// The pixels that `getImage` would decode, from the decoder's reading of the header alone: 0 for what is no
    /// picture or missing.
    [[nodiscard]] std::size_t countPixels(std::string_view name) const;
    /// The size that `getImage` would decode, from the header too: nothing for what is no picture or missing.
    [[nodiscard]] std::optional<core::Size> imageSize(std::string_view name) const;
    /// The same two for a file that must be there; they throw "Required asset NAME not found".
    [[nodiscard]] std::string requireText(std::string_view name) const;
    [[nodiscard]] core::Image requireImage(std::string_view name) const;
    /// Decoded at the first call and kept, so that an effect plays to its end. Null for a name that is not registered.
    [[nodiscard]] std::shared_ptr<platform::Sound> getSound(std::string_view name);

private:
    struct Asset {
        /// Shared with its sound.
        std::shared_ptr<const core::Bytes> bytes;
        std::shared_ptr<platform::Sound> sound;
    };

    [[nodiscard]] const core::Bytes* find(std::string_view name) const;
    void registerFont(std::string_view marker);

    const platform::ImageCodec& _images;
    platform::AudioDevice& _audio;
    platform::Fonts& _fonts;
    const core::Log& _log;
    std::map<std::string, Asset, std::less<>> _assets;
};

/// A file or an atlas part that the game cannot do without.
class MissingAsset : public std::runtime_error {
public:
    explicit MissingAsset(std::string_view name)
        : std::runtime_error("Required asset " + std::string(name) + " not found") {}
};

}  // namespace jigsaw
