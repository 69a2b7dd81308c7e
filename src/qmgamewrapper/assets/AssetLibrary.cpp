/*
 * Loads packs from a queue and keeps their entries by name for later lookup. A request joins the
 * queue, and an event of the loop takes the front one, tries the file's places in turn, and ends
 * by emitting `finished`, which runs the caller's success or failure callback. A pack is parsed,
 * then measured, then checked, and touches the registry only after all three. Pictures stay
 * encoded there until someone asks for one.
 */
#include "qmgamewrapper/assets/AssetLibrary.h"

#include <fmt/core.h>

#include "core/Text.h"
#include "platform/ImageCodec.h"
#include "platform/display/Fonts.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/assets/FileStorage.h"

namespace qmgamewrapper {

namespace {

/// An entry "NAME.fontdef" declares the entry "NAME.pak" to be a font file.
constexpr std::string_view FONT_MARK = "fontdef";

/// Why the pack is refused, judged from its pictures' headers alone; nothing when it is not.
std::optional<std::string> excessOf(const platform::Pack& pack, const platform::ImageCodec& images) {
    std::size_t pixels = 0;
    for (const auto& entry : pack.entries) {
        const auto header = images.readHeader(entry.data);
        // Compares with what is left, so that the sum can't overflow: `pixels` never passes the
        // bound, and the subtraction never wraps. With 4,000,000 of the 4,194,304 pixels used, a
        // picture of 200,000 is refused, since 194,304 are left. Entries without a picture header
        // count as 0.
        if (header && header->pixels() > MAX_PACK_PIXELS - pixels) {
            return fmt::format("its pictures hold more than {} pixels (reached at {})", MAX_PACK_PIXELS, entry.name);
        }
        pixels += header ? header->pixels() : 0;
    }
    return std::nullopt;
}

}  // namespace

core::Request AssetLibrary::loadAssetSWF(std::string filePath, Callback onSuccess, Callback onFailure, Check check) {
    // The reference outlasts changes to the queue, because the queue holds pointers and the load
    // itself stays where it was allocated.
    auto& load = *_queue.emplace_back(std::make_unique<AssetQue>());
    load.filePath = std::move(filePath);
    load.check = std::move(check);
    scheduleNext();
    return load.finished.connect([onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](bool loaded) {
        if (const auto& callback = loaded ? onSuccess : onFailure) {
            callback();
        }
    });
}

std::optional<core::Bytes> AssetLibrary::getInstance(std::string_view name) const {
    const auto found = _registry.find(name);
    return found == _registry.end() ? std::nullopt : std::optional(found->second);
}

std::shared_ptr<const core::Image> AssetLibrary::getBitmapData(std::string_view name) const {
    const auto found = _registry.find(name);
    if (found == _registry.end()) {
        return nullptr;
    }
    // Holds the picture weakly, so the cache alone keeps no decoded pixels in memory. Once the
    // last holder lets go, `lock` gives null and the next call decodes again. A failed decode
    // leaves the entry empty and is tried anew each time.
    auto& cached = _decoded[found->first];
    if (auto shown = cached.lock()) {
        return shown;
    }
    auto image = _images.decode(found->second, {found->first});
    if (!image) {
        return nullptr;
    }
    auto decoded = std::make_shared<const core::Image>(std::move(*image));
    cached = decoded;
    return decoded;
}

bool AssetLibrary::hasPicture(std::string_view name) const {
    const auto found = _registry.find(name);
    return found != _registry.end() && _images.readHeader(found->second);
}

void AssetLibrary::scheduleNext() {
    if (!_queue.empty() && !_nextLoad.active()) {
        _nextLoad = _loop.post([this] { loadNext(); });
    }
}

void AssetLibrary::loadNext() {
    // Taken out of the queue before anything runs, so a callback may ask for further packs while
    // this load is still finishing. The local pointer keeps its signal alive until the emit is
    // over.
    const auto load = std::move(_queue.front());
    _queue.pop_front();
    scheduleNext();

    // The downloaded copy, then the packaged file; a copy that cannot be read fails the load as before.
    const auto places = _files.places(load->filePath);
    bool loaded = false;
    for (std::size_t i = 0; i < places.size() && !loaded; ++i) {
        const auto archive = platform::readFile(places[i]);
        if (!archive) {
            break;
        }
        // Only a refusal gives false and lets the loop go on to the next place. The last argument
        // merely decides whether the log line mentions the packaged file.
        loaded = registerPack(*load, places[i], *archive, i + 1 == places.size());
    }
    load->finished.emit(loaded);
}

bool AssetLibrary::registerPack(const AssetQue& load, const std::filesystem::path& place, core::ByteView archive,
                                bool last) {
    platform::Pack pack;
    try {
        pack = platform::Pack::parse(archive);
    } catch (const platform::PackError&) {
        _log.trace(load.filePath + " is not a valid asset pack");
        // Counts as loaded: nothing is registered, the next place is not tried, and the success
        // callback runs.
        return true;
    }
    auto refusal = excessOf(pack, _images);
    // The caller's check sees only packs that are within the pixel bound.
    if (!refusal && load.check) {
        refusal = load.check(pack);
    }
    if (refusal) {
        _log.error(fmt::format("The pack {} is refused: {}{}", place.string(), *refusal,
                               last ? "" : "; the packaged one is used"));
        return false;
    }
    registerEntries(std::move(pack));
    return true;
}

void AssetLibrary::registerEntries(platform::Pack pack) {
    std::vector<std::string> fontNames;
    for (auto& entry : pack.entries) {
        _log.trace("Registering " + entry.name);
        if (entry.name.ends_with(FONT_MARK)) {
            fontNames.push_back(core::replaceFirst(entry.name, FONT_MARK, platform::Pack::EXTENSION.substr(1)));
        }
        _names.push_back(entry.name);
        // Drops the picture decoded from an overridden entry, so that the next request decodes the
        // new bytes. Whoever still holds the old picture keeps it.
        _decoded.erase(entry.name);
        _registry[entry.name] = std::move(entry.data);
    }
    // Waits until all entries are registered, since a mark may come before its font file in the
    // pack. The file may also stem from an earlier pack; a mark without one is passed over.
    for (const auto& name : fontNames) {
        if (const auto font = _registry.find(name); font != _registry.end()) {
            _fonts.registerFont(font->second);
        }
    }
}

}  // namespace qmgamewrapper
