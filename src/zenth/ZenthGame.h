#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/Platform.h"
#include "platform/display/Container.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/scenegraph/SceneRenderer.h"

namespace zenth {

class ParticleLibrary;
class ZenthEngineConnector;

/// The engine's application object: it owns the engine-wide values and the scene list, hands the stage's input to
/// the scenes and runs the frame loop. It comes to life when its `root` is put on a stage.
class ZenthGame {
public:
    explicit ZenthGame(const platform::Platform& platform, std::string name = "New Zenth Engine Game");
    ZenthGame(const ZenthGame&) = delete;
    ZenthGame& operator=(const ZenthGame&) = delete;
    virtual ~ZenthGame();

    /// The game's node of the display tree. Its children lie over the GPU picture.
    [[nodiscard]] const std::shared_ptr<platform::Container>& root() const { return _root; }
    [[nodiscard]] ZenthSettings& settings() { return _state.settings; }
    [[nodiscard]] const ZenthStats& stats() const { return _state.stats; }
    [[nodiscard]] ZenthEngineConnector& connector() { return *_connector; }
    [[nodiscard]] ParticleLibrary& particleLibrary() { return *_particleLibrary; }
    /// Throws `std::logic_error` before the first GPU context has arrived, as adding a scene then does.
    [[nodiscard]] ContextManager& contextManager();

    /// In draw order, which is also the order in which they hear of input.
    [[nodiscard]] const Scenes& getScenes() const { return _currentScenes; }
    /// Every current scene leaves before the new one is set up.
    void setScene(std::shared_ptr<ZenthScene> scene);
    /// These two do nothing for a scene that is in the list.
    void appendScene(std::shared_ptr<ZenthScene> scene);
    void prependScene(std::shared_ptr<ZenthScene> scene);
    void removeScene(const ZenthScene& scene);
    /// Asks the scenes in turn; true as soon as one takes the back key.
    bool offerBackButton();

    /// Call it after changing the settings.
    void handleRescale();
    /// Stops for good and gives the GPU up. The scenes stay in the list, and hear nothing more.
    void dispose();

    /// Outlines a rectangle, given in pixels from the screen's centre, until `clearDebug` or `setScene`.
    void drawDebugRect(const core::Rect& rect);
    void clearDebug();

    std::string gameName;
    /// Serves every layer that has no camera of its own.
    SceneCamera sceneCamera;

protected:
    /// The root has reached the stage.
    virtual void onStageAvailable() {}
    /// These two run, in this order, when the first GPU context has arrived.
    virtual void setupScene() {}
    virtual void startGame() {}
    /// The first thing in every frame.
    virtual void doEvents() {}

    /// Requests the GPU context. If there is none to be had, the application fails with a message.
    void initStage3d();
    /// The frame loop.
    void start();
    void stop();

    const platform::Platform _platform;
    /// Set it to have the next frame offered to the user as a picture file.
    bool _doScreenshot = false;

private:
    void setUpStage();
    void setUpEngine();
    void fitResolution();
    void insertScene(std::shared_ptr<ZenthScene> scene, Scenes::const_iterator place);
    void forEachScene(const std::function<void(ZenthScene&)>& visit);
    void runFrame();
    void render();

    EngineState _state;
    std::unique_ptr<ZenthEngineConnector> _connector;
    std::unique_ptr<ParticleLibrary> _particleLibrary;
    std::unique_ptr<ContextManager> _contextManager;
    Matrix _screenSpace;
    std::shared_ptr<platform::Container> _root;
    std::vector<std::shared_ptr<platform::DisplayObject>> _debugDrawings;
    Scenes _currentScenes;
    bool _contextRequested = false;
    bool _disposed = false;

    core::Connection _stageArrival;
    core::Handles _editorLink;
    core::Handles _contextRequest;
    core::Connection _input;
    core::Connection _frames;
    core::Request _screenshotDialog;
};

}  // namespace zenth
