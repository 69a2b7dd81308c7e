#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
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

/// The most pixels that the pictures of one host pack may hold together, 16 MiB decoded: sixteen times the largest
/// shipped pack (an overlay's, a quarter of a million), and room for art over the whole reference area at twice its
/// density, so that no downloaded pack can exhaust memory as its pictures are decoded.
inline constexpr std::size_t MAX_PACK_PIXELS = std::size_t{4} << 20U;

/// The files of the host's packs by name. Packs load one after another, and a later one overrides an earlier one.
class AssetLibrary {
public:
    using Callback = std::function<void()>;
    /// Why a pack that loads must not be registered, such as what it lacks; nothing when it may be.
    using Check = std::function<std::optional<std::string>(const platform::Pack&)>;

    AssetLibrary(core::EventLoop& loop, const core::Log& log, const FileStorage& files,
                 const platform::ImageCodec& images, platform::Fonts& fonts)
        : _loop(loop), _log(log), _files(files), _images(images), _fonts(fonts) {}

    /// Calls one of the two as a later event; a file that cannot be read, or a pack whose pictures hold more than
    /// `MAX_PACK_PIXELS` or that `check` refuses, is a failure. That bound is judged from the pictures' headers,
    /// before any is decoded; a downloaded copy refused by either gives way to the packaged file. Cancelling the
    /// request drops the callbacks, and the pack still loads.
    core::Request loadAssetSWF(std::string filePath, Callback onSuccess, Callback onFailure = {}, Check check = {});

    [[nodiscard]] std::optional<core::Bytes> getInstance(std::string_view name) const;
    /// Null for a name that is unknown or no picture. A picture is decoded once while anything still holds it, however
    /// many ask for it.
    [[nodiscard]] std::shared_ptr<const core::Image> getBitmapData(std::string_view name) const;
    /// True for a registered file whose header the decoder reads as a picture's.
    [[nodiscard]] bool hasPicture(std::string_view name) const;
    [[nodiscard]] const platform::ImageCodec& images() const { return _images; }
    /// In the order of registration, overridden names included.
    [[nodiscard]] const std::vector<std::string>& getAssetList() const { return _names; }

private:
    struct AssetQue {
        std::string filePath;
        Check check;
        core::Signal<bool> finished;
    };

    void scheduleNext();
    void loadNext();
    /// False for a pack refused by the bound or the check, which registers nothing.
    bool registerPack(const AssetQue& load, const std::filesystem::path& place, core::ByteView archive, bool last);
    void registerEntries(platform::Pack pack);

    core::EventLoop& _loop;
    const core::Log& _log;
    const FileStorage& _files;
    const platform::ImageCodec& _images;
    platform::Fonts& _fonts;
    std::map<std::string, core::Bytes, std::less<>> _registry;
    mutable std::map<std::string, std::weak_ptr<const core::Image>, std::less<>> _decoded;
    std::vector<std::string> _names;
    std::deque<std::unique_ptr<AssetQue>> _queue;
    core::Timer _nextLoad;
};

}  // namespace qmgamewrapper
