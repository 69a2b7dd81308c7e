#include "jigsaw/ContentCheck.h"

#include <map>
#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "builtin/jigsaw.h"
#include "core/Log.h"
#include "jigsaw/menusystem/LayoutDefinition.h"
#include "jigsaw/pictures/SceneDefinition.h"
#include "jigsaw/pictures/ScenePixels.h"
#include "jigsaw/state/AssetLibrary.h"
#include "platform/ImageCodec.h"
#include "platform/io/Pack.h"

namespace jigsaw {
namespace {

using PixelTable = std::map<std::string, std::size_t, std::less<>>;

/// The pictures of the pack by name, the later of two alike as it is registered. Throws past `MAX_PACK_PIXELS`.
PixelTable countPackPixels(const platform::Pack& pack, const platform::ImageCodec& images) {
    PixelTable pictures;
    std::size_t total = 0;
    for (const auto& entry : pack.entries) {
        const auto header = images.readHeader(entry.data);
        if (!header) {
            continue;
        }
        if (header->pixels() > MAX_PACK_PIXELS - total) {
            throw platform::PackError(
                fmt::format("its pictures hold more than {} pixels (reached at {})", MAX_PACK_PIXELS, entry.name));
        }
        total += header->pixels();
        pictures.insert_or_assign(entry.name, header->pixels());
    }
    return pictures;
}

bool isScene(std::string_view name) {
    return name.starts_with("scene") && name.ends_with(".xml");
}

/// Throws for a scene that would make more than the game can hold.
void checkScene(const SceneDefinition& scene, std::string_view name, std::size_t pixels) {
    if (pixels > MAX_SCENE_PIXELS) {
        throw platform::PackError(fmt::format("its scene {} decodes more than {} pixels", name, MAX_SCENE_PIXELS));
    }
    const auto parts = countSceneParts(scene);
    if (parts.systems > MAX_SCENE_SYSTEMS) {
        throw platform::PackError(
            fmt::format("its scene {} makes more than {} particle systems", name, MAX_SCENE_SYSTEMS));
    }
    if (parts.quads > MAX_SCENE_QUADS) {
        throw platform::PackError(fmt::format("its scene {} makes more than {} quads", name, MAX_SCENE_QUADS));
    }
}

}  // namespace

void ContentCheck::operator()(const platform::Pack& pack) const {
    const auto& images = _assets.images();
    const PixelTable pictures = countPackPixels(pack, images);
    const auto snowflakes = images.readHeader(builtInFile("snow.png"));
    const auto pixelsOf = [&](std::string_view name) {
        const auto found = pictures.find(name);
        return found == pictures.end() ? _assets.countPixels(name) : found->second;
    };
    for (const auto& entry : pack.entries) {
        if (isScene(entry.name)) {
            const auto scene = SceneDefinition::parse(core::asText(entry.data));
            if (scene) {
                checkScene(*scene, entry.name,
                           countScenePixels(*scene, pixelsOf, snowflakes ? snowflakes->pixels() : 0));
            }
        }
    }
    if (const auto* layout = pack.find("menus.xml")) {
        try {
            const core::Log unheard;  // The menu scene reports the layout's faults when it reads it.
            (void)readLayouts(core::asText(*layout), unheard);
        } catch (const std::runtime_error& error) {
            throw platform::PackError(error.what());
        }
    }
}

}  // namespace jigsaw
