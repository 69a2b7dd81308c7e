/*
 * Chooses which class of live picture shows a level, constructs it and initialises it. The scene
 * file is read first, because its type has the first say, with the game variables as a fallback.
 * The resulting name is looked up in a table of constructors, and a name that is not there gives
 * the layered particle picture.
 */
#include "jigsaw/pictures/LivePictureFactory.h"

#include <array>

#include <fmt/core.h>

#include "jigsaw/pictures/FlickerJigsawTexture.h"
#include "jigsaw/pictures/LayeredParticleJigsawTexture.h"
#include "jigsaw/pictures/RippleJigsawTexture.h"
#include "jigsaw/pictures/SkymaskJigsawTexture.h"
#include "jigsaw/pictures/SnowJigsawTexture.h"
#include "jigsaw/pictures/StaticJigsawTexture.h"
#include "jigsaw/pictures/StoryJigsawTexture.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/gpu/ContextManager.h"

namespace jigsaw {
namespace {

// Gives every picture class the same function signature, so that the table below can hold plain
// function pointers.
template <class Picture>
std::unique_ptr<IJigsawTexture> make(const PictureSources& sources) {
    return std::make_unique<Picture>(sources);
}

struct Kind {
    std::string_view name;
    std::unique_ptr<IJigsawTexture> (*construct)(const PictureSources&);
};

constexpr std::array KINDS{
    Kind{"static", make<StaticJigsawTexture>},  Kind{"story", make<StoryJigsawTexture>},
    Kind{"clouds", make<SkymaskJigsawTexture>}, Kind{"flicker", make<FlickerJigsawTexture>},
    Kind{"ripple", make<RippleJigsawTexture>},  Kind{"snow", make<SnowJigsawTexture>},
};

SceneDefinition readScene(const AssetLibrary& assets, const std::string& fileName, const core::Log& log) {
    const auto xml = assets.getText(fileName);
    // A missing file gives an empty scene without an error, while a malformed one gives no scene
    // and is logged. Both end as an empty definition, so a picture is still made.
    auto scene = xml ? SceneDefinition::parse(*xml) : SceneDefinition();
    if (!scene) {
        log.error(fmt::format("The scene {} is not well-formed XML", fileName));
    }
    return std::move(scene).value_or(SceneDefinition());
}

}  // namespace

std::unique_ptr<IJigsawTexture> LivePictureFactory::create(zenth::ContextManager& context, int level,
                                                           double jigsawWidth, double jigsawHeight) const {
    const auto scene = readScene(_sources.assets, fmt::format("scene{}.xml", level), context.log());
    auto picture = construct(kindOf(scene, level));
    // The scene is a local of this method, so a picture must copy whatever it needs from it during
    // init.
    picture->init(context, scene, jigsawWidth, jigsawHeight);
    return picture;
}

std::string LivePictureFactory::kindOf(const SceneDefinition& scene, int level) const {
    const GameVars& vars = _sources.vars;
    // The first name that is not empty wins. For level 7 that is the scene's own type, then
    // level.7.type, then level.default.type.
    for (auto kind :
         {scene.type, vars.getText(fmt::format("level.{}.type", level)), vars.getText("level.default.type")}) {
        if (!kind.empty()) {
            return kind;
        }
    }
    // Reached when nothing names a kind, which differs from an unknown name: that one passes
    // through to construct.
    return "static";
}

std::unique_ptr<IJigsawTexture> LivePictureFactory::construct(std::string_view kind) const {
    for (const auto& known : KINDS) {
        if (known.name == kind) {
            return known.construct(_sources);
        }
    }
    // A new kind needs an entry in the table, or its scenes end up here.
    return make<LayeredParticleJigsawTexture>(_sources);
}

}  // namespace jigsaw
