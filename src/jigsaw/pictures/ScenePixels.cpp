/*
 * Estimates what a live picture takes from the scene's definition alone, without building the
 * picture. The pixel count covers what any kind of scene could load, while the list of names
 * follows the scene's actual kind, so the two can differ for one scene. The image names are put
 * together here just as the picture classes do it, and have to change along with them.
 */
#include "jigsaw/pictures/ScenePixels.h"

#include <fmt/core.h>

#include "jigsaw/pictures/SceneDefinition.h"

namespace jigsaw {
namespace {

/// Adds without passing the bound, so that no count of items can wrap.
class Tally {
public:
    explicit Tally(const std::function<std::size_t(std::string_view)>& pixelsOf) : _pixelsOf(pixelsOf) {}

    // An item without a texture adds nothing, and `_pixelsOf` is not asked about the empty name.
    void add(std::string_view image) { addPixels(image.empty() ? 0 : _pixelsOf(image)); }
    void addPixels(std::size_t pixels) { _pixels = pixels > MAX_SCENE_PIXELS - _pixels ? OVER : _pixels + pixels; }
    [[nodiscard]] bool over() const { return _pixels == OVER; }
    [[nodiscard]] std::size_t pixels() const { return _pixels; }

private:
    static constexpr std::size_t OVER = MAX_SCENE_PIXELS + 1;

    const std::function<std::size_t(std::string_view)>& _pixelsOf;
    std::size_t _pixels = 0;
};

}  // namespace

std::size_t countScenePixels(const SceneDefinition& scene, const std::function<std::size_t(std::string_view)>& pixelsOf,
                             std::size_t snowflakePixels) {
    Tally tally(pixelsOf);
    // The ripple picture's two images, and the clouds' once for the whole sky.
    tally.add(scene.name + "-background.png");
    tally.add(scene.name + "-ripples.png");
    bool hasClouds = false;
    for (const auto& layer : scene.layers) {
        tally.add(fmt::format("{}-{}.png", scene.name, layer.sequence));  // A story's page.
        for (const auto& item : layer.items) {
            tally.add(item.texture);
            // Counted for every snow item, because the snow picture decodes the sheet anew for
            // each of them.
            tally.addPixels(item.type == "snow" ? snowflakePixels : 0);
            hasClouds = hasClouds || item.type == "clouds";
        }
        if (tally.over()) {
            return tally.pixels();
        }
    }
    if (hasClouds) {
        tally.add("clouds.png");
    }
    return tally.pixels();
}

// A name appears as often as the scene uses it: two items with one texture give two entries.
std::vector<std::string> namedPictures(const SceneDefinition& scene) {
    std::vector<std::string> names;
    if (scene.type == "ripple") {
        names = {scene.name + "-background.png", scene.name + "-ripples.png"};
    }
    // For other kinds the loop runs over an empty list, so layers add page names to a story only:
    // "sea" with the sequence 2 gives "sea-2.png".
    for (const auto& page : scene.type == "story" ? scene.getLayers() : std::vector<SceneLayerDefinition>()) {
        names.push_back(fmt::format("{}-{}.png", scene.name, page.sequence));
    }
    for (const auto& layer : scene.layers) {
        for (const auto& item : layer.items) {
            if (!item.texture.empty()) {
                names.push_back(item.texture);
            }
            if (scene.type == "clouds" && item.type == "clouds") {
                names.emplace_back("clouds.png");
            }
        }
    }
    return names;
}

SceneParts countSceneParts(const SceneDefinition& scene) {
    SceneParts parts;
    for (const auto& layer : scene.layers) {
        for (const auto& item : layer.items) {
            // The conditional yields the field itself, not a copy, so the increment lands in
            // `parts`.
            ++(item.type == "emitters" || item.type == "snow" ? parts.systems : parts.quads);
        }
    }
    return parts;
}

}  // namespace jigsaw
