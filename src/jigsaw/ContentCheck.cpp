#include "jigsaw/ContentCheck.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "builtin/jigsaw.h"
#include "core/Log.h"
#include "core/TextKind.h"
#include "jigsaw/menusystem/LayoutDefinition.h"
#include "jigsaw/pictures/SceneDefinition.h"
#include "jigsaw/pictures/ScenePixels.h"
#include "jigsaw/state/AssetLibrary.h"
#include "platform/ImageCodec.h"
#include "platform/io/Pack.h"

namespace jigsaw {
namespace {

using PixelTable = std::map<std::string, std::size_t, std::less<>>;
using PixelsOf = std::function<std::size_t(std::string_view)>;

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

/// The kind of a text entry that the game parses, by its name; null for what is no such text.
const core::TextKind* textKindOf(std::string_view name) {
    if (isScene(name)) {
        return &core::texts::SCENE;
    }
    if (name == "menus.xml") {
        return &core::texts::MENU_LAYOUT;
    }
    if (name.ends_with(".map")) {
        return &core::texts::TEXTURE_MAP;
    }
    return name.ends_with(".particles") ? &core::texts::PARTICLES : nullptr;
}

/// Throws for a text entry that is longer than its kind may be, before any of them is parsed.
void checkTexts(const platform::Pack& pack) {
    for (const auto& entry : pack.entries) {
        const auto* kind = textKindOf(entry.name);
        if (kind && entry.data.size() > kind->maxBytes) {
            throw platform::PackError(fmt::format("its {} holds more than {} bytes, the most that a {} may", entry.name,
                                                  kind->maxBytes, kind->name));
        }
    }
}

bool isPicturePack(std::string_view baseName) {
    return !baseName.empty() && std::ranges::all_of(baseName, [](char c) { return c >= '0' && c <= '9'; });
}

/// What the menu scene and the level selector read by name, in either orientation.
constexpr std::array MENU_NEEDS{"menus.xml",  "menuAtlas.map", "menuAtlas.png",
                                "thumbs.png", "thumbs.map",    "thumbs_landscape.map"};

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

/// Throws for a scene of the pack that is no well-formed XML or would make more than the game can hold. Gives the scene
/// named `ownScene`, the later of two alike as it is registered.
std::optional<SceneDefinition> checkScenes(const platform::Pack& pack, std::string_view ownScene,
                                           const PixelsOf& pixelsOf, std::size_t snowflakePixels) {
    std::optional<SceneDefinition> own;
    for (const auto& entry : pack.entries) {
        if (!isScene(entry.name)) {
            continue;
        }
        auto scene = SceneDefinition::parse(core::asText(entry.data));
        if (!scene) {
            throw platform::PackError(fmt::format("its scene {} is not well-formed XML", entry.name));
        }
        checkScene(*scene, entry.name, countScenePixels(*scene, pixelsOf, snowflakePixels));
        if (entry.name == ownScene) {
            own = std::move(scene);
        }
    }
    return own;
}

/// Throws unless the picture's scene is there, and every picture that it shows.
void checkPictureNeeds(const std::optional<SceneDefinition>& scene, std::string_view name, const PixelsOf& pixelsOf) {
    if (!scene) {
        throw platform::PackError(fmt::format("it lacks {}, the scene of its picture", name));
    }
    for (const auto& picture : namedPictures(*scene)) {
        if (pixelsOf(picture) == 0) {
            throw platform::PackError(
                fmt::format("its scene {} shows {}, which is no picture of it or before it", name, picture));
        }
    }
}

}  // namespace

void ContentCheck::operator()(const platform::Pack& pack, std::string_view baseName) const {
    checkTexts(pack);
    const auto& images = _assets.images();
    const PixelTable pictures = countPackPixels(pack, images);
    const auto snowflakes = images.readHeader(builtInFile("snow.png"));
    const PixelsOf pixelsOf = [&](std::string_view name) {
        const auto found = pictures.find(name);
        return found == pictures.end() ? _assets.countPixels(name) : found->second;
    };
    // A picture's pack must hold the scene of its number, whose pictures must be there to be drawn.
    const auto ownScene = isPicturePack(baseName) ? fmt::format("scene{}.xml", baseName) : "";
    const auto picture = checkScenes(pack, ownScene, pixelsOf, snowflakes ? snowflakes->pixels() : 0);
    if (!ownScene.empty()) {
        checkPictureNeeds(picture, ownScene, pixelsOf);
    }
    if (baseName == "menu") {
        checkMenuNeeds(pack);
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

void ContentCheck::checkMenuNeeds(const platform::Pack& pack) const {
    for (const std::string_view name : MENU_NEEDS) {
        if (!pack.find(name) && !_assets.has(name)) {
            throw platform::PackError(fmt::format("it lacks {}, which the menus need", name));
        }
    }
}

}  // namespace jigsaw
