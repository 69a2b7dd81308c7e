/*
 * Shows a story's pages one after another by fading each over the one before. The build loads all
 * pages into the script and then either starts to follow play or shows a single level's page. Two
 * covers share the work: the bottom one holds the old page while the top one fades in.
 */
#include "jigsaw/pictures/StoryJigsawTexture.h"

#include <fmt/core.h>

#include "core/EventLoop.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/AlphaTexturedMaterial.h"
#include "zenth/materials/TexturedMaterial.h"

namespace jigsaw {
namespace {

constexpr std::chrono::seconds FADE_TIME{1};
constexpr int EVERY_LEVEL = -1;

}  // namespace

void StoryJigsawTexture::onSnap() {
    if (_followsPlay) {
        fadeIn(_nextIndex);
        // `_followsPlay` implies a script that is not empty, so the remainder is defined. With
        // three pages the build shows page 0, the snaps 1 and 2, and a third snap page 0 again.
        _index = (_index + 1) % _script.size();
        _nextIndex = _index;
    }
}

// The winning drop is also a snap, which follows; it then fades the last image in again.
void StoryJigsawTexture::onWin() {
    if (_followsPlay) {
        _nextIndex = _script.size() - 1;
        fadeIn(_nextIndex);
    }
}

void StoryJigsawTexture::dispose() {
    // Cleared along with the script, so that a later snap or win does not index an empty list.
    _followsPlay = false;
    _fade.cancel();
    _script.clear();
    LivePicture::dispose();
}

void StoryJigsawTexture::build(const SceneDefinition& scene) {
    for (const auto& layer : scene.getLayers()) {
        auto image = _sources.assets.getImage(fmt::format("{}-{}.png", scene.name, layer.sequence));
        // A missing image keeps its place, so that indices still match the layers.
        _script.push_back(image ? std::make_shared<const core::Image>(std::move(*image)) : nullptr);
    }
    zenth::DisplayList& layer = addLayer(zenth::RenderSettingsBlending::ALPHA_NON_PREMULTIPLIED);
    _bottom = addCover(layer, nullptr);
    _top = addCover(layer, nullptr);
    addOpacityLayer();

    const GameVars& vars = _sources.vars;
    const int onlyLevel =
        vars.getText(keys::SELECTION_MODE) == "story" ? vars.getInt(keys::CURRENT_LEVEL) : EVERY_LEVEL;
    if (onlyLevel == EVERY_LEVEL) {
        _followsPlay = !_script.empty();
        onSnap();
    } else {
        // A negative level becomes a huge index, which `fadeIn` ignores.
        fadeIn(static_cast<std::size_t>(onlyLevel));
    }
}

void StoryJigsawTexture::fadeIn(std::size_t index) {
    if (index >= _script.size() || !_script[index]) {
        return;
    }
    // The page on top moves to the bottom at full opacity, even if its own fade was still under
    // way.
    _bottom->material = std::make_shared<zenth::TexturedMaterial>(_topTexture, context());
    _topTexture = context().textureFromBitmap(_script[index]);
    const auto fading = std::make_shared<zenth::AlphaTexturedMaterial>(_topTexture, context());
    fading->alpha = 0;
    _top->material = fading;
    _fade = _sources.loop.tween({.duration = FADE_TIME,
                                 .easing = core::Easing::Linear,
                                 .onStep = [fading](double progress) { fading->alpha = progress; }});
}

}  // namespace jigsaw
