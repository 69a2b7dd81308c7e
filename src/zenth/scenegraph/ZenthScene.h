#pragma once

#include <memory>
#include <vector>

#include "zenth/scenegraph/DisplayList.h"

namespace platform {
struct PointerEvent;
}

namespace zenth {

class ContextManager;
class ZenthGame;

/// Layers in draw order, and the hooks through which the game drives them. Any hook may change the game's scene
/// list: a scene that leaves lives until the current event has finished, and gets no more of that event.
class ZenthScene {
public:
    using Layers = std::vector<std::shared_ptr<DisplayList>>;

    ZenthScene() = default;
    ZenthScene(const ZenthScene&) = delete;
    ZenthScene& operator=(const ZenthScene&) = delete;
    virtual ~ZenthScene() = default;

    [[nodiscard]] const Layers& layers() const { return _layers; }

    /// Run each time that the scene joins or leaves the game's list.
    virtual void enter() {}
    virtual void leave() {}
    /// Runs once a frame. The base runs every entity's behaviours.
    virtual void update();
    virtual void handleRescale() {}
    /// True when the scene takes the key.
    virtual bool onBackButton() { return false; }

    /// Positions are stage pixels from the top-left corner. No finger has the id 0.
    virtual void onMouseDown(double /*x*/, double /*y*/) {}
    virtual void onMouseMove(double /*x*/, double /*y*/) {}
    virtual void onMouseUp(double /*x*/, double /*y*/) {}
    virtual void onTouchDown(int /*id*/, double /*x*/, double /*y*/) {}
    virtual void onTouchMove(int /*id*/, double /*x*/, double /*y*/) {}
    virtual void onTouchUp(int /*id*/, double /*x*/, double /*y*/) {}
    /// The system took a press away (the mouse's has the id 0). The base treats that as a release.
    virtual void onPointerCancel(int id, double x, double y);

    /// The first scene of the list gives the frame's clear colour.
    double backgroundColourRed = 0.1;
    double backgroundColourGreen = 0.12;
    double backgroundColourBlue = 0.16;
    /// Set before each `update`.
    double mouseX = 0;
    double mouseY = 0;
    bool mouseDown = false;
    /// Set after `init` and before `enter`.
    ZenthGame* game = nullptr;

protected:
    /// Runs once, before the first `enter`.
    virtual void init() {}

    /// A layer that is in the scene already keeps its place.
    void addLayer(std::shared_ptr<DisplayList> layer);
    void removeLayer(const std::shared_ptr<DisplayList>& layer);

    /// Set before `init`.
    ContextManager* _contextManager = nullptr;

private:
    friend class ZenthGame;

    void setup(ContextManager& context);
    void receive(const platform::PointerEvent& event);

    Layers _layers;
    bool _inited = false;
    bool _hasHadMouseDown = false;
};

}  // namespace zenth
