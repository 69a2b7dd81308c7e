/*
 * Keeps the files of the packs in one map and hands them out as bytes, text, pictures or sounds.
 * `registerPack` fills the map and then registers the fonts that the pack marks. Text and pictures
 * are made anew at each request, while a sound is kept beside its bytes. A missing name gives an
 * empty result, which the `require` methods turn into an exception.
 */
#include "jigsaw/state/AssetLibrary.h"

#include <fmt/core.h>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/AudioDevice.h"
#include "platform/ImageCodec.h"
#include "platform/display/Fonts.h"
#include "platform/io/Pack.h"

namespace jigsaw {
namespace {

/// An entry "NAME.fontdef" says that the entry "NAME.swf" is a font.
constexpr std::string_view FONT_MARKER = "fontdef";
constexpr std::string_view FONT_ENTRY = "swf";

template <class T>
T required(std::optional<T> asset, std::string_view name) {
    if (!asset) {
        throw MissingAsset(name);
    }
    return std::move(*asset);
}

}  // namespace

void AssetLibrary::registerPack(platform::Pack pack) {
    for (auto& [name, data] : pack.entries) {
        _log.trace(fmt::format("Registering {}", name));
        // The bytes are moved out but the name stays, as the second loop needs it. A replaced file
        // gets a fresh `Asset` without a sound, so the next `getSound` loads the new bytes.
        _assets.insert_or_assign(name, Asset{.bytes = std::make_shared<const core::Bytes>(std::move(data))});
    }
    // A second pass, because a marker may come before its font in the pack.
    for (const auto& entry : pack.entries) {
        if (entry.name.ends_with(FONT_MARKER)) {
            registerFont(entry.name);
        }
    }
}

std::optional<core::Bytes> AssetLibrary::getInstance(std::string_view name) const {
    const core::Bytes* bytes = find(name);
    return bytes ? std::optional(*bytes) : std::nullopt;
}

std::optional<std::string> AssetLibrary::getText(std::string_view name) const {
    const core::Bytes* bytes = find(name);
    return bytes ? std::optional(std::string(core::asText(*bytes))) : std::nullopt;
}

std::optional<core::Image> AssetLibrary::getImage(std::string_view name) const {
    const core::Bytes* bytes = find(name);
    if (!bytes) {
        return std::nullopt;
    }
    auto image = _images.decode(*bytes, {name});
    // Only a file that is there but does not decode is logged; a missing name returns silently
    // above.
    if (!image) {
        _log.error(fmt::format("The asset {} is no picture", name));
    }
    return image;
}

std::size_t AssetLibrary::countPixels(std::string_view name) const {
    const core::Bytes* bytes = find(name);
    const auto header = bytes ? _images.readHeader(*bytes) : std::nullopt;
    return header ? header->pixels() : 0;
}

std::optional<core::Size> AssetLibrary::imageSize(std::string_view name) const {
    const core::Bytes* bytes = find(name);
    const auto header = bytes ? _images.readHeader(*bytes) : std::nullopt;
    return header ? std::optional(core::Size{static_cast<double>(header->width), static_cast<double>(header->height)})
                  : std::nullopt;
}

std::string AssetLibrary::requireText(std::string_view name) const {
    return required(getText(name), name);
}

core::Image AssetLibrary::requireImage(std::string_view name) const {
    // A file that does not decode also ends in `MissingAsset`, after `getImage` has logged it.
    return required(getImage(name), name);
}

std::shared_ptr<platform::Sound> AssetLibrary::getSound(std::string_view name) {
    const auto found = _assets.find(name);
    if (found == _assets.end()) {
        return nullptr;
    }
    Asset& asset = found->second;
    // The device gets the shared bytes, not a copy. While no sound is held, the next call tries to
    // load again.
    if (!asset.sound) {
        asset.sound = _audio.load(asset.bytes);
    }
    return asset.sound;
}

const core::Bytes* AssetLibrary::find(std::string_view name) const {
    const auto found = _assets.find(name);
    // The pointer belongs to the map's entry and holds only until a later pack replaces that name.
    return found == _assets.end() ? nullptr : found->second.bytes.get();
}

void AssetLibrary::registerFont(std::string_view marker) {
    // "menu.fontdef" leads to the entry "menu.swf".
    const std::string name = core::replaceFirst(marker, FONT_MARKER, FONT_ENTRY);
    const core::Bytes* font = find(name);
    if (!font || !_fonts.registerFont(*font)) {
        _log.error(fmt::format("The font {} is missing or damaged", name));
    }
}

}  // namespace jigsaw
