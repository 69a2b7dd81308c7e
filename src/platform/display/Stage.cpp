/*
 * Turns window input into events for the nodes beneath the pointer, and gathers the part of the
 * window to repaint. A position goes back through the view transform, a hit test gives the path
 * from the innermost node outwards, and the event bubbles along it. `_presses` keeps the path on
 * which each pointer went down and `_hovered` the path last found under a pointer; clicks and
 * hover events come from comparing them with a new path. Both hold raw pointers, so `forget` has
 * to strike out a node before it goes.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/TextField.h"

namespace platform {
namespace {

using Nodes = Container::Children;
using PointerSignal = core::Signal<PointerEvent&> DisplayObject::*;

/// Keeps the nodes of `path` that pass `wanted` alive while their listeners run.
template <class Wanted>
Nodes hold(const std::vector<DisplayObject*>& path, Wanted wanted) {
    Nodes nodes;
    for (auto* node : path) {
        if (wanted(node)) {
            nodes.push_back(node->shared_from_this());
        }
    }
    return nodes;
}

Nodes hold(const std::vector<DisplayObject*>& path) {
    return hold(path, [](const DisplayObject*) { return true; });
}

bool includes(const std::vector<DisplayObject*>& path, const DisplayObject* node) {
    return std::ranges::find(path, node) != path.end();
}

/// A node that a listener has taken off the stage hears no more of the event.
void bubble(const Nodes& nodes, PointerSignal signal, PointerEvent event) {
    // `event` is a copy, so a listener that stops `pointerUp` does not stop the `clicked` that
    // follows. Paths start at the innermost node, which makes the first one the target.
    event.target = nodes.empty() ? nullptr : nodes.front().get();
    for (const auto& node : nodes) {
        (*node.*signal).emitUntil([&] { return event.stopped || !node->stage(); }, event);
    }
}

TextField* asFocusable(DisplayObject* node) {
    auto* field = dynamic_cast<TextField*>(node);
    return field && field->mode != TextField::Mode::Label ? field : nullptr;
}

}  // namespace

Stage::Stage(core::Size windowSize)
    : _designSize(windowSize), _windowSize(windowSize), _damage(core::Rect::ofSize(windowSize)) {
    _stage = this;
}

Stage::~Stage() {
    // Done here because the base destructor runs only after the stage's own members, such as
    // `_hovered`, are gone.
    removeChildren();
}

core::Size Stage::size() const {
    return _scaleMode == ScaleMode::NoScale ? _windowSize : _designSize;
}

template <class Change>
void Stage::changeView(Change apply) {
    const auto oldSize = size();
    const auto oldView = viewTransform();
    apply();
    if (size() != oldSize || viewTransform() != oldView) {
        _damage = core::Rect::ofSize(_windowSize);
    }
    if (size() != oldSize) {
        resized.emit();
    }
}

void Stage::setScaleMode(ScaleMode mode) {
    changeView([&] { _scaleMode = mode; });
}

void Stage::setAlign(StageAlign align) {
    changeView([&] { _align = align; });
}

void Stage::setWindowSize(core::Size size) {
    if (size != _windowSize) {
        // `changeView` can miss a larger window. With `NoBorder`, `TopLeft` and a design of 100 x
        // 100, going from 200 x 100 to 200 x 150 keeps the scale at 2 and the size as it was, yet
        // there is more to paint.
        _damage = core::Rect::ofSize(size);
        changeView([&] { _windowSize = size; });
    }
}

void Stage::setQuality(StageQuality quality) {
    change(_quality, quality);
}

void Stage::setBackgroundColour(std::uint32_t rgb) {
    if (std::exchange(_backgroundColour, rgb) != rgb) {
        _damage = core::Rect::ofSize(_windowSize);
    }
}

core::Transform Stage::viewTransform() const {
    const core::Point stretch{_windowSize.width / size().width, _windowSize.height / size().height};
    if (_scaleMode != ScaleMode::NoBorder) {
        return _scaleMode == ScaleMode::ExactFit ? core::Transform{.scale = stretch} : core::Transform{};
    }
    const double cover = std::max(stretch.x, stretch.y);
    // Zero or negative, as the larger scale covers the window. A design of 500 x 500 in a window
    // of 1000 x 500 gets scale 2 and an overflow of (0, -500): unless aligned to the top left, the
    // view moves up by 500 and loses its top, while a sideways overflow is cut equally on both
    // sides.
    const core::Point overflow{_windowSize.width - size().width * cover, _windowSize.height - size().height * cover};
    return {{cover, cover}, _align == StageAlign::TopLeft ? core::Point{} : core::Point{overflow.x / 2, overflow.y}};
}

core::Rect Stage::takeDamage() {
    // Rounded outwards to whole pixels, so that an edge from 10.2 to 20.7 becomes 10 to 21.
    const auto area = std::exchange(_damage, {}).intersected(core::Rect::ofSize(_windowSize));
    return core::Rect::between({std::floor(area.x), std::floor(area.y)},
                               {std::ceil(area.right()), std::ceil(area.bottom())});
}

void Stage::addDamage(const core::Rect& area) {
    if (!area.empty()) {
        // Smoothing spills up to a pixel over a node's edge.
        _damage = _damage.united(viewTransform().apply(area).inflated(1, 1));
    }
}

Cursor Stage::cursor() const {
    if (!_hovered.empty() && asFocusable(_hovered.front())) {
        return Cursor::Text;
    }
    return std::ranges::any_of(_hovered, &DisplayObject::handCursor) ? Cursor::Hand : Cursor::Arrow;
}

void Stage::setFocus(TextField* field) {
    if (field == _focus) {
        return;
    }
    // Keeps the field alive while the `focusOut` listeners run. They may take it off the stage,
    // which is why its stage is checked below.
    const auto next = field ? field->shared_from_this() : nullptr;
    if (auto* previous = std::exchange(_focus, nullptr)) {
        const auto held = previous->shared_from_this();
        previous->invalidate();
        previous->focusOut.emit();
    }
    if (field && field->stage() == this) {
        _focus = field;
        field->invalidate();
        field->focusIn.emit();
    }
}

void Stage::forget(DisplayObject& node) {
    // This can empty the path of a press that began on a node, so `onBackdrop` is kept apart and
    // not read from the path.
    for (auto& [id, held] : _presses) {
        std::erase(held.path, &node);
    }
    if (std::erase(_hovered, &node) > 0) {
        node.pointerOut.emit();
    }
    if (_focus == &node) {
        setFocus(nullptr);
    }
}

void Stage::sendPointer(PointerEvent::Phase phase, int id, core::Point windowPosition) {
    _pointerPosition = viewTransform().invert(windowPosition);
    const PointerEvent event{.phase = phase, .id = id, .position = _pointerPosition};
    if (phase == PointerEvent::Phase::Down) {
        press(event);
    } else if (phase == PointerEvent::Phase::Move) {
        move(event);
    } else {
        release(event);
    }
}

void Stage::sendWheel(core::Point windowPosition, core::Point notches) {
    const auto position = viewTransform().invert(windowPosition);
    bubble(hold(pathAt(position)), &DisplayObject::wheel, {.position = position, .wheel = notches});
}

void Stage::cancelPointers() {
    // `release` takes the entry out of `_presses`, so the loop reads the first one afresh and ends
    // when none is left.
    while (!_presses.empty()) {
        const auto& [id, held] = *_presses.begin();
        release({.phase = PointerEvent::Phase::Cancel, .id = id, .position = held.position});
    }
    hover({});
}

void Stage::sendKey(KeyEvent& event) {
    if (_focus && _focus->mode == TextField::Mode::Editable && event.keyCode != keys::BACK) {
        const auto held = _focus->shared_from_this();
        _focus->pressKey(event.keyCode);
        return;
    }
    keyDown.emitUntil([&] { return event.stopped; }, event);
}

void Stage::sendText(std::string_view text) {
    if (_focus) {
        const auto held = _focus->shared_from_this();
        _focus->replaceSelection(text);
    }
}

Stage::Path Stage::pathAt(core::Point position) {
    Path path;
    for (DisplayObject* node = hitTest(position); node; node = node->parent()) {
        path.push_back(node);
    }
    return path;
}

void Stage::press(PointerEvent event) {
    // A release that never arrived must not leave its drag running.
    release({.phase = PointerEvent::Phase::Cancel, .id = event.id, .position = event.position});

    const auto path = pathAt(event.position);
    // Held before `hover` and `setFocus`, whose listeners may remove nodes that `path` still
    // points to.
    const auto nodes = hold(path);
    _presses[event.id] = {path.empty(), path, event.position};
    hover(path);
    setFocus(path.empty() ? nullptr : asFocusable(path.front()));
    if (_focus) {
        _focus->pointAt(event.position, false);
    }
    if (path.empty()) {
        backdropPointer.emit(event);
    } else {
        bubble(nodes, &DisplayObject::pointerDown, event);
    }
}

void Stage::move(PointerEvent event) {
    const auto found = _presses.find(event.id);
    const bool pressed = found != _presses.end();
    const bool onBackdrop = pressed && found->second.onBackdrop;
    if (pressed) {
        found->second.position = event.position;
        if (_focus && includes(found->second.path, _focus)) {
            _focus->pointAt(event.position, true);
        }
    }
    // A drag that began on the backdrop stays with it, even over nodes. A mouse that moves with
    // nothing pressed reaches both the nodes and the backdrop.
    if (!onBackdrop) {
        const auto path = pathAt(event.position);
        const auto nodes = hold(path);
        hover(path);
        bubble(nodes, &DisplayObject::pointerMove, event);
    }
    if (onBackdrop || (!pressed && event.isMouse())) {
        backdropPointer.emit(event);
    }
}

void Stage::release(PointerEvent event) {
    // Taken out before any listener runs, so a nested `cancelPointers` cannot end the same press
    // twice.
    const auto ended = _presses.extract(event.id);
    if (!ended) {
        return;
    }
    if (ended.mapped().onBackdrop) {
        backdropPointer.emit(event);
    } else if (event.phase == PointerEvent::Phase::Up) {
        const auto path = pathAt(event.position);
        // A click needs a node on both the press and the release path. Pressing one child of a
        // button and releasing on another clicks the button, not either child. The nodes are
        // chosen before `pointerUp` listeners can change the tree.
        const auto clickedNodes = hold(path, [&](const auto* node) { return includes(ended.mapped().path, node); });
        bubble(hold(path), &DisplayObject::pointerUp, event);
        bubble(clickedNodes, &DisplayObject::clicked, event);
    }
    // A mouse still points at something after its release, but a lifted finger or a cancelled
    // pointer does not.
    const bool stillHovering = event.isMouse() && event.phase == PointerEvent::Phase::Up;
    hover(stillHovering ? pathAt(event.position) : Path{});
}

void Stage::hover(const Path& path) {
    // Both lists are made before `_hovered` changes, and nodes on both paths hear nothing: going
    // from one child to its sibling sends out and over to the two children, but neither to their
    // parent.
    const auto left = hold(_hovered, [&](const auto* node) { return !includes(path, node); });
    const auto entered = hold(path, [&](const auto* node) { return !includes(_hovered, node); });
    _hovered = path;
    for (const auto& node : left) {
        node->pointerOut.emit();
    }
    for (const auto& node : entered) {
        // An earlier listener may have removed the node or moved the hover on.
        if (includes(_hovered, node.get())) {
            node->pointerOver.emit();
        }
    }
}

}  // namespace platform
