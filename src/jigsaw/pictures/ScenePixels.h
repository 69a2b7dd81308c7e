#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw {

struct SceneDefinition;

/// The most pixels that the picture of one scene may decode: four times what the largest shipped scene needs (a
/// story of four 1024 x 512 images), so that a scene cannot exhaust memory when its puzzle opens.
inline constexpr std::size_t MAX_SCENE_PIXELS = std::size_t{8} << 20U;

/// The most particle systems that one scene may make. Each may grow to as many particles as a batch can draw, some
/// 8 MB of them while they move, so sixteen stay near 130 MB; the shipped particle scene has two.
inline constexpr std::size_t MAX_SCENE_SYSTEMS = 16;

/// The most quads that the items of one scene may make, each an entity with a mesh and a material of its own: a dozen
/// times the five of the busiest shipped scene.
inline constexpr std::size_t MAX_SCENE_QUADS = 64;

/// The pixels that the live picture of `scene` decodes, whatever its kind turns out to be: each image that any kind
/// takes from the scene, as often as it takes it. `pixelsOf` gives the pixels of a registered image, and
/// `snowflakePixels` those of the built-in sheet of a snow item. The count stops once it is beyond `MAX_SCENE_PIXELS`.
std::size_t countScenePixels(const SceneDefinition& scene, const std::function<std::size_t(std::string_view)>& pixelsOf,
                             std::size_t snowflakePixels);

/// The pictures without which the live picture of the scene's own kind would draw black: those that its items name,
/// and a story's pages, the ripples' two images and the clouds' sheet, which the scene implies by its name and kind.
std::vector<std::string> namedPictures(const SceneDefinition& scene);

/// The parts that the live picture of `scene` may make from its items, of any layer and whatever its kind.
struct SceneParts {
    /// Emitters and snow.
    std::size_t systems = 0;
    /// Every other item.
    std::size_t quads = 0;
};

SceneParts countSceneParts(const SceneDefinition& scene);

}  // namespace jigsaw
