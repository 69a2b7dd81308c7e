/*
 * Runs the engine inside a test platform, so that a test can swap scenes, draw a frame and read
 * back its pixels. The constructor puts the game's root on the stage and lets the platform settle,
 * after which scenes can be shown. The engine's resolution is kept in its settings, and it is
 * written both when the stage arrives and at each resize.
 */
#include "engine_support/TestEngine.h"

namespace support {
namespace {

void setResolution(zenth::ZenthSettings& settings, core::Size size) {
    settings.resolutionWidth = static_cast<int>(size.width);
    settings.resolutionHeight = static_cast<int>(size.height);
}

}  // namespace

void BareGame::onStageAvailable() {
    setResolution(settings(), _platform.stage.size());
    initStage3d();
}

zenth::DisplayList& OpenScene::newLayer(zenth::RenderSettings settings) {
    addLayer(std::make_shared<zenth::DisplayList>(std::move(settings)));
    // Relies on addLayer putting the new layer last.
    return *layers().back();
}

TestEngine::TestEngine(const TestPlatformOptions& options) : platform(options), game(platform.platform()) {
    platform.stage().addChild(game.root());
    platform.settle();
}

// Scenes that left outside any event are still waiting to be destroyed, and may refer to the game.
TestEngine::~TestEngine() {
    platform.loop.dispatch([] {});
}

void TestEngine::show(std::shared_ptr<zenth::ZenthScene> scene) {
    game.setScene(std::move(scene));
    platform.loop.dispatch([] {});
}

OpenScene& TestEngine::showEmptyScene() {
    const auto scene = std::make_shared<OpenScene>();
    scene->backgroundColourRed = scene->backgroundColourGreen = scene->backgroundColourBlue = 0;
    show(scene);
    // The scene was shared with the game, not moved into it, so the pointer is still valid here.
    // The reference lasts only as long as something else keeps the scene.
    return *scene;
}

core::Image TestEngine::render() {
    platform.runFrames();
    return platform.screenshot();
}

void TestEngine::resize(core::Size size) {
    platform.resizeWindow(size);
    setResolution(game.settings(), size);
    game.handleRescale();
}

}  // namespace support
