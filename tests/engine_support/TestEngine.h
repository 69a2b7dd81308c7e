#pragma once

#include <memory>

#include "support/TestPlatform.h"
#include "zenth/ZenthGame.h"

namespace support {

/// A game with no start-up of its own: it takes the stage's size, and runs as soon as it has a GPU context.
class BareGame final : public zenth::ZenthGame {
public:
    using ZenthGame::start;
    using ZenthGame::stop;
    using ZenthGame::ZenthGame;

    void requestScreenshot() { _doScreenshot = true; }

private:
    void onStageAvailable() override;
    void startGame() override { start(); }
};

/// A scene whose layers anyone may change.
class OpenScene : public zenth::ZenthScene {
public:
    using ZenthScene::addLayer;
    using ZenthScene::removeLayer;

    zenth::DisplayList& newLayer(zenth::RenderSettings settings = {});
};

/// The engine on a real GL context and the virtual clock, started and without scenes. Declare it before whatever
/// uses it.
class TestEngine {
public:
    explicit TestEngine(const TestPlatformOptions& options = {});
    explicit TestEngine(core::Size windowSize) : TestEngine(TestPlatformOptions{.windowSize = windowSize}) {}
    ~TestEngine();

    [[nodiscard]] zenth::ContextManager& context() { return game.contextManager(); }

    /// Makes it the only scene, in an event of its own, so that the scenes that leave are gone afterwards.
    void show(std::shared_ptr<zenth::ZenthScene> scene);
    /// The same with a new empty scene on black.
    OpenScene& showEmptyScene();
    /// Runs one frame and gives the window's pixels.
    [[nodiscard]] core::Image render();
    /// Resizes the window and the engine's resolution with it.
    void resize(core::Size size);

    TestPlatform platform;
    BareGame game;
};

}  // namespace support
