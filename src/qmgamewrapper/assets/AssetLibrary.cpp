#include "qmgamewrapper/assets/AssetLibrary.h"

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

}  // namespace

core::Request AssetLibrary::loadAssetSWF(std::string filePath, Callback onSuccess, Callback onFailure) {
    auto& load = *_queue.emplace_back(std::make_unique<AssetQue>());
    load.filePath = std::move(filePath);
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
    auto image = found == _registry.end() ? std::nullopt : _images.decode(found->second);
    return image ? std::make_shared<const core::Image>(std::move(*image)) : nullptr;
}

void AssetLibrary::scheduleNext() {
    if (!_queue.empty() && !_nextLoad.active()) {
        _nextLoad = _loop.post([this] { loadNext(); });
    }
}

void AssetLibrary::loadNext() {
    const auto load = std::move(_queue.front());
    _queue.pop_front();
    scheduleNext();

    const auto archive = platform::readFile(_files.locate(load->filePath));
    if (archive) {
        registerPack(load->filePath, *archive);
    }
    load->finished.emit(archive.has_value());
}

void AssetLibrary::registerPack(const std::string& filePath, core::ByteView archive) {
    try {
        registerEntries(platform::Pack::parse(archive));
    } catch (const platform::PackError&) {
        _log.trace(filePath + " is not a valid asset pack");
    }
}

void AssetLibrary::registerEntries(platform::Pack pack) {
    std::vector<std::string> fontNames;
    for (auto& entry : pack.entries) {
        _log.trace("Registering " + entry.name);
        if (entry.name.ends_with(FONT_MARK)) {
            fontNames.push_back(core::replaceFirst(entry.name, FONT_MARK, platform::Pack::EXTENSION.substr(1)));
        }
        _names.push_back(entry.name);
        _registry[entry.name] = std::move(entry.data);
    }
    for (const auto& name : fontNames) {
        if (const auto font = _registry.find(name); font != _registry.end()) {
            _fonts.registerFont(font->second);
        }
    }
}

}  // namespace qmgamewrapper
