/*
 * Runs a game on top of the platform. The root's arrival on the stage connects the pointer input,
 * and the GPU context that initStage3d asks for brings the context manager, after which the
 * subclass sets up its scenes and starts. A frame runs the game's own events first, then updates
 * the scenes, then draws and presents them. Scenes can be added once the context manager exists,
 * because their setup takes it. Disposal is final: the _disposed flag stops scene visits, new
 * frame loops and new context requests.
 */
#include "zenth/ZenthGame.h"

#include <stdexcept>
#include <utility>

#include "core/EventLoop.h"
#include "platform/Application.h"
#include "platform/ImageCodec.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/io/FileDialogs.h"
#include "zenth/devtools/ZenthEngineConnector.h"
#include "zenth/particles/ParticleLibrary.h"
#include "zenth/scenegraph/SharedList.h"

namespace zenth {
namespace {

constexpr platform::Stroke DEBUG_STROKE{.width = 2, .colour = {0xFFFF00, 0.5}};

}  // namespace

ZenthGame::ZenthGame(const platform::Platform& platform, std::string name)
    : gameName(std::move(name)),
      _platform(platform),
      _connector(std::make_unique<ZenthEngineConnector>(platform.network, platform.log)),
      _particleLibrary(std::make_unique<ParticleLibrary>(platform.random, platform.log)),
      _root(std::make_shared<platform::Container>()),
      _stageArrival(_root->addedToStage.connect([this] { setUpStage(); })) {
    // The editor link runs both ways: the library's reports go out through the connector, and
    // incoming data reaches the library as edits.
    _editorLink += _particleLibrary->reported.connect([this](const auto& report) { _connector->sendData(report); });
    _editorLink += _connector->addDataHandler([this](const auto& edit) { _particleLibrary->handleMessage(edit); });
}

ZenthGame::~ZenthGame() {
    dispose();
    _root->removeFromParent();
}

ContextManager& ZenthGame::contextManager() {
    if (!_contextManager) {
        throw std::logic_error("The engine has no GPU context yet");
    }
    return *_contextManager;
}

void ZenthGame::setScene(std::shared_ptr<ZenthScene> scene) {
    // The member list is emptied before the first leave call, so a scene that adds or removes
    // scenes while leaving does not disturb this loop.
    const Scenes leaving = std::exchange(_currentScenes, {});
    for (const auto& old : leaving) {
        _platform.loop.retire(old);
        old->leave();
    }
    clearDebug();
    appendScene(std::move(scene));
}

void ZenthGame::appendScene(std::shared_ptr<ZenthScene> scene) {
    insertScene(std::move(scene), _currentScenes.end());
}

void ZenthGame::prependScene(std::shared_ptr<ZenthScene> scene) {
    insertScene(std::move(scene), _currentScenes.begin());
}

void ZenthGame::removeScene(const ZenthScene& scene) {
    const auto place = std::find_if(_currentScenes.begin(), _currentScenes.end(),
                                    [&](const auto& other) { return other.get() == &scene; });
    if (place == _currentScenes.end()) {
        return;
    }
    // Holding the pointer here keeps the scene alive through leave, even if the list was its last
    // owner and `scene` refers to that same object.
    const auto leaving = std::move(*place);
    _currentScenes.erase(place);
    _platform.loop.retire(leaving);
    leaving->leave();
}

bool ZenthGame::offerBackButton() {
    bool taken = false;
    // The walk goes on after a scene has taken the key, but the short-circuit keeps the later ones
    // from being asked.
    forEachScene([&](ZenthScene& scene) { taken = taken || scene.onBackButton(); });
    return taken;
}

void ZenthGame::handleRescale() {
    if (!_contextManager) {
        return;
    }
    fitResolution();
    forEachScene([](ZenthScene& scene) { scene.handleRescale(); });
}

void ZenthGame::dispose() {
    _disposed = true;
    _stageArrival.cancel();
    _contextRequest.clear();
    _input.cancel();
    stop();
    clearDebug();
    // A context that was requested but has not arrived has no manager to dispose of it, so it is
    // given back directly. Resetting the flag keeps a second call, such as the destructor's, from
    // doing so again.
    const bool requested = std::exchange(_contextRequested, false);
    if (_contextManager) {
        _contextManager->dispose();
    } else if (requested) {
        _platform.gpu.disposeContext();
    }
}

void ZenthGame::drawDebugRect(const core::Rect& rect) {
    const auto drawing = _platform.stage.add<platform::Shape>();
    drawing->draw(platform::Box{.rect = rect, .outline = DEBUG_STROKE});
    drawing->draw(platform::Line{rect.topLeft(), {rect.right(), rect.bottom()}, DEBUG_STROKE});
    // Moves the drawing's origin to the screen's centre: at a resolution of 800 by 600, a
    // rectangle starting at 0, 0 appears at 400, 300.
    drawing->setPosition({settings().resolutionWidth / 2.0, settings().resolutionHeight / 2.0});
    _debugDrawings.push_back(drawing);
}

void ZenthGame::clearDebug() {
    for (const auto& drawing : std::exchange(_debugDrawings, {})) {
        drawing->removeFromParent();
    }
}

void ZenthGame::initStage3d() {
    // The exchange marks the request in the same step as the test, so a second call returns here.
    if (_disposed || std::exchange(_contextRequested, true)) {
        return;
    }
    // Both signals are connected before the request goes out, so an answer that comes at once is
    // not missed.
    _contextRequest += _platform.gpu.contextCreated.connect([this] { setUpEngine(); });
    _contextRequest += _platform.gpu.contextFailed.connect([this](const std::string& reason) {
        _platform.application.fail("An error occured whilst requesting the 3d context. Is renderMode set to Direct? (" +
                                   reason + ")");
    });
    _platform.gpu.requestContext();
}

void ZenthGame::start() {
    // The check on _frames makes a repeated start harmless: the running loop is kept and not
    // replaced.
    if (!_disposed && !_frames.active()) {
        _frames = _platform.loop.onFrame([this] { runFrame(); });
    }
}

void ZenthGame::stop() {
    _frames.cancel();
}

void ZenthGame::setUpStage() {
    // Cancelled at the first arrival, so taking the root off the stage and putting it back does
    // not repeat the set-up.
    _stageArrival.cancel();
    onStageAvailable();
    _platform.stage.setScaleMode(platform::ScaleMode::NoScale);
    _platform.stage.setAlign(platform::StageAlign::TopLeft);
    _input = _platform.stage.backdropPointer.connect(
        [this](const auto& event) { forEachScene([&](ZenthScene& scene) { scene.receive(event); }); });
}

void ZenthGame::setUpEngine() {
    // A later contextCreated signal finds the manager in place, so the scenes are not set up a
    // second time.
    if (_contextManager) {
        return;
    }
    _contextManager = std::make_unique<ContextManager>(_platform.gpu, _state, _platform.loop.clock(), _platform.log);
    fitResolution();
    _state.programs.init(*_contextManager);
    // While the menus show, the driver may prepare what the first board draws with.
    if (auto* gpu = _contextManager->context()) {
        ProgramManager::announce(*gpu);
    }
    // Scenes added from here reach contextManager(), which throws without a manager; that is why
    // it is stored and its programs initialised beforehand.
    setupScene();
    startGame();
}

void ZenthGame::fitResolution() {
    _contextManager->setup();
    // Scales pixels to fractions of the screen: with a width of 800, x = 400 becomes 0.5. It has
    // to be computed again whenever the resolution settings change.
    _screenSpace = Matrix::scaling(1.0 / settings().resolutionWidth, 1.0 / settings().resolutionHeight);
}

// Takes a copy, since the scene's own set-up may drop the caller's pointer.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void ZenthGame::insertScene(std::shared_ptr<ZenthScene> scene, Scenes::const_iterator place) {
    if (contains(_currentScenes, scene.get())) {
        return;
    }
    // Throws when there is no context yet, before the list has been touched.
    ContextManager& context = contextManager();
    // The scene is listed before its setup runs, so a nested attempt to add it again is ignored.
    // If setup throws, it is taken out and the error passed on.
    _currentScenes.insert(place, scene);
    try {
        scene->setup(context);
    } catch (...) {
        remove(_currentScenes, scene.get());
        throw;
    }
    // The scene's own setup may have removed it, for instance through setScene, and then it must
    // not be entered.
    if (contains(_currentScenes, scene.get())) {
        scene->game = this;
        scene->enter();
    }
}

void ZenthGame::forEachScene(const std::function<void(ZenthScene&)>& visit) {
    walk(_currentScenes, [&](ZenthScene& scene) {
        // Tested for each scene, because a visit may dispose of the game, after which the
        // remaining scenes must hear nothing.
        if (!_disposed) {
            visit(scene);
        }
    });
}

void ZenthGame::runFrame() {
    doEvents();
    _state.stats.reset(_platform.loop.now());
    forEachScene([this](ZenthScene& scene) {
        scene.mouseX = _platform.stage.pointerPosition().x;
        scene.mouseY = _platform.stage.pointerPosition().y;
        scene.update();
    });
    render();
}

void ZenthGame::render() {
    // Without a context the frame ends here, though the scenes have already been updated.
    platform::GpuContext* gpu = _contextManager ? _contextManager->context() : nullptr;
    if (!gpu) {
        return;
    }
    SceneRenderer(*_contextManager, _screenSpace, sceneCamera).draw(_currentScenes);
    ++_state.stats.frames;
    // The back buffer is read after drawing and before present gives it up. The exchange makes one
    // request yield one picture.
    if (std::exchange(_doScreenshot, false)) {
        _screenshotDialog = _platform.dialogs.save("screen.png", _platform.images.encodePng(gpu->readBackBuffer()));
    }
    gpu->present();
}

}  // namespace zenth
