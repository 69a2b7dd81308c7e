#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"
#include "core/EventLoop.h"
#include "core/Image.h"

namespace platform {
class Fonts;
class ImageCodec;
struct Pack;
}  // namespace platform

namespace qmgamewrapper {

class FileStorage;

/// The files of the host's packs by name. Packs load one after another, and a later one overrides an earlier one.
class AssetLibrary {
public:
    using Callback = std::function<void()>;

    AssetLibrary(core::EventLoop& loop, const core::Log& log, const FileStorage& files,
                 const platform::ImageCodec& images, platform::Fonts& fonts)
        : _loop(loop), _log(log), _files(files), _images(images), _fonts(fonts) {}

    /// Calls one of the two as a later event; only a file that cannot be read is a failure. Cancelling the
    /// request drops the callbacks, and the pack still loads.
    core::Request loadAssetSWF(std::string filePath, Callback onSuccess, Callback onFailure = {});

    [[nodiscard]] std::optional<core::Bytes> getInstance(std::string_view name) const;
    /// Null for a name that is unknown or no picture.
    [[nodiscard]] std::shared_ptr<const core::Image> getBitmapData(std::string_view name) const;
    /// In the order of registration, overridden names included.
    [[nodiscard]] const std::vector<std::string>& getAssetList() const { return _names; }

private:
    struct AssetQue {
        std::string filePath;
        core::Signal<bool> finished;
    };

    void scheduleNext();
    void loadNext();
    void registerPack(const std::string& filePath, core::ByteView archive);
    void registerEntries(platform::Pack pack);

    core::EventLoop& _loop;
    const core::Log& _log;
    const FileStorage& _files;
    const platform::ImageCodec& _images;
    platform::Fonts& _fonts;
    std::map<std::string, core::Bytes, std::less<>> _registry;
    std::vector<std::string> _names;
    std::deque<std::unique_ptr<AssetQue>> _queue;
    core::Timer _nextLoad;
};

}  // namespace qmgamewrapper
