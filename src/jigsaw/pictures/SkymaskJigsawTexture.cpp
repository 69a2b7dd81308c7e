/*
 * Fills a sky with drifting clouds between the scene's ordinary quads. The build walks the items
 * in order, and the first band creates a single batch that every later band adds to. Each update
 * then moves the quads of that batch and rebuilds its mesh, without regard to the band they came
 * from.
 */
#include "jigsaw/pictures/SkymaskJigsawTexture.h"

#include <array>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "jigsaw/state/AssetLibrary.h"
#include "zenth/gpu/ContextManager.h"

namespace jigsaw {
namespace {

/// A cloud is drawn smaller than its image by a factor from `base` up to `base + spread`.
struct Distance {
    std::string_view name;
    // The number of clouds for a multiplier of 1.
    int count;
    double base;
    double spread;
};

// `distanceNamed` falls back to the first entry, so a band with an unknown distance gets far
// clouds.
constexpr std::array DISTANCES{Distance{"far", 60, 4, 3}, Distance{"medium", 40, 3, 2}, Distance{"close", 20, 2, 1}};

constexpr int CLOUD_SHAPES = 5;
constexpr double SMALLEST_MULTIPLIER = 0.1;
/// The sky reaches this far to either side of the centre, so that clouds come and go out of sight.
constexpr double SKY_EDGE = 1;
constexpr double FRAMES_TO_PASS_OWN_WIDTH = 600;

const Distance& distanceNamed(std::string_view name) {
    for (const auto& distance : DISTANCES) {
        if (distance.name == name) {
            return distance;
        }
    }
    return DISTANCES.front();
}

// A multiplier that is no number gives no clouds, and one below 0.1, even 0, gives the full count.
// For far clouds 0.5 gives 30, but 0.05 gives 60.
int countClouds(const SceneItemDefinition& band, const Distance& distance) {
    const auto multiplier = core::parseNumber(band.getAttribute("cloud-count-multiplier"));
    if (!multiplier) {
        return 0;
    }
    return *multiplier < SMALLEST_MULTIPLIER ? distance.count : core::toInt32(distance.count * *multiplier);
}

}  // namespace

void SkymaskJigsawTexture::update() {
    if (!_clouds) {
        return;
    }
    for (const auto& cloud : _clouds->getQuads()) {
        // The step depends on the cloud's own width, so large, close clouds overtake small, far
        // ones. A cloud 0.3 wide moves 0.0005 in each update.
        cloud->x += cloud->width / FRAMES_TO_PASS_OWN_WIDTH;
        if (cloud->x > SKY_EDGE) {
            cloud->x = -SKY_EDGE;
        }
    }
    _clouds->createMesh();
}

void SkymaskJigsawTexture::build(const SceneDefinition& scene) {
    const zenth::TextureAtlas map(_sources.assets.getText("clouds.map").value_or(""));
    addLayers(scene.layers, [&](zenth::DisplayList& layer, const SceneItemDefinition& item) {
        if (item.type == TEXTURED_QUAD) {
            trace("Adding quad", item.texture);
            addQuad(layer, item);
        } else if (item.type == "clouds") {
            if (!_clouds) {
                _clouds = std::make_shared<zenth::SimpleQuadBatch>(context());
                _clouds->material = loadMaterial("clouds.png");
                layer.add(_clouds);
            }
            addClouds(item, map);
        }
    });
}

void SkymaskJigsawTexture::addClouds(const SceneItemDefinition& band, const zenth::TextureAtlas& map) {
    const std::string distanceName = band.getAttribute("cloud-distance");
    trace("Adding clouds", distanceName);
    const Distance& distance = distanceNamed(distanceName);
    const int count = countClouds(band, distance);
    core::RandomSource& random = _sources.random;
    // The bands share the batch's capacity: once earlier bands have filled it, later ones get
    // fewer clouds or none.
    for (int i = 0; i < count && _clouds->countQuads() < zenth::MAX_BATCH_QUADS; ++i) {
        const auto* shape = map.getTexture(fmt::format("cloud_{}", i % CLOUD_SHAPES));
        auto cloud = zenth::SimpleQuad::fromTextureAtlasPart(shape);
        cloud->visible = shape != nullptr;
        cloud->x = -SKY_EDGE + 2 * SKY_EDGE * random.next();
        // Turns the band's fractions from the top into coordinates around the centre: `y` 0.2 and
        // `height` 0.3 spread the clouds from -0.3 to 0.
        cloud->y = -0.5 + band.y + random.next() * band.height;
        const double shrinkage = distance.base + random.next() * distance.spread;
        // With a resolution of 1024 and a shrinkage of 4, a width of 512 becomes 0.125.
        cloud->width /= context().settings().resolutionWidth * shrinkage;
        cloud->height /= context().settings().resolutionHeight * shrinkage;
        _clouds->addQuad(std::move(cloud));
    }
}

}  // namespace jigsaw
