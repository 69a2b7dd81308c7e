#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace jigsaw {

struct SceneDefinition;

/// The most pixels that the picture of one scene may decode: four times what the largest shipped scene needs (a
/// story of four 1024 x 512 images), so that a scene cannot exhaust memory when its puzzle opens.
inline constexpr std::size_t MAX_SCENE_PIXELS = std::size_t{8} << 20U;

/// The pixels that the live picture of `scene` decodes, whatever its kind turns out to be: each image that any kind
/// takes from the scene, as often as it takes it. `pixelsOf` gives the pixels of a registered image. The count stops
/// once it is beyond `MAX_SCENE_PIXELS`.
std::size_t countScenePixels(const SceneDefinition& scene,
                             const std::function<std::size_t(std::string_view)>& pixelsOf);

}  // namespace jigsaw
