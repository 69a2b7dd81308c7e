/*
 * Keeps a scene's list of layers and turns the game's pointer events into the mouse and touch
 * hooks. The game must call setup before the scene is used, as that hands over the context and
 * runs init a single time.
 */
#include "zenth/scenegraph/ZenthScene.h"

#include "platform/display/Input.h"
#include "zenth/scenegraph/SharedList.h"

namespace zenth {

void ZenthScene::update() {
    walk(_layers, [](DisplayList& layer) { layer.update(); });
}

void ZenthScene::onPointerCancel(int id, double x, double y) {
    if (id == platform::PointerEvent::MOUSE_ID) {
        onMouseUp(x, y);
    } else {
        onTouchUp(id, x, y);
    }
}

void ZenthScene::addLayer(std::shared_ptr<DisplayList> layer) {
    appendOnce(_layers, std::move(layer));
}

void ZenthScene::removeLayer(const std::shared_ptr<DisplayList>& layer) {
    remove(_layers, layer.get());
}

void ZenthScene::setup(ContextManager& context) {
    _contextManager = &context;
    // The flag is set after init returns, so an init that throws runs again at the next setup.
    if (!_inited) {
        init();
        _inited = true;
    }
}

void ZenthScene::receive(const platform::PointerEvent& event) {
    using Phase = platform::PointerEvent::Phase;
    const auto [x, y] = event.position;
    if (event.phase == Phase::Move) {
        return event.isMouse() ? onMouseMove(x, y) : onTouchMove(event.id, x, y);
    }
    const bool down = event.phase == Phase::Down;
    // Until the scene has had a press of its own, releases and cancels are dropped, such as that
    // of a press begun before it joined.
    _hasHadMouseDown = _hasHadMouseDown || down;
    if (!_hasHadMouseDown) {
        return;
    }
    if (event.isMouse()) {
        mouseDown = down;
    }
    if (down) {
        event.isMouse() ? onMouseDown(x, y) : onTouchDown(event.id, x, y);
    } else if (event.phase == Phase::Up) {
        event.isMouse() ? onMouseUp(x, y) : onTouchUp(event.id, x, y);
    } else {
        onPointerCancel(event.id, x, y);
    }
}

}  // namespace zenth
