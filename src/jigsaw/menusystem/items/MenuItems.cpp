/*
 * Puts pictures, buttons, progress bars and toggles on a menu page as quads with hit areas. Quads
 * are made once, by `create` in the first `show`; later calls of `show` and `hide` add and remove
 * the same ones. A control's `SimpleHitArea` carries callbacks that shift its faces and run its
 * tap, and the handle kept beside it is cancelled on `hide`.
 */
#include "jigsaw/menusystem/items/MenuItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/state/GameVars.h"

namespace jigsaw {
namespace {

/// In screen fractions: how far beyond its picture a control takes a press, and how far a press moves it.
constexpr double MARGIN = 0.01;
constexpr core::Point PRESS_OFFSET{0.002, 0.002};

/// Lays `area` over the first face, and makes all the faces give way while it is pressed.
void makePressable(SimpleHitArea& area, std::initializer_list<zenth::SimpleQuad*> faces,
                   PhotoshopMenuSystemScene& scene) {
    // The rest centres are copied into both callbacks, so each move is counted from rest and
    // repeated presses cannot drift. The face pointers own nothing: the quads must live as long as
    // the callbacks.
    std::vector<std::pair<zenth::SimpleQuad*, core::Point>> atRest;
    for (zenth::SimpleQuad* face : faces) {
        atRest.emplace_back(face, core::Point{face->x, face->y});
    }
    const auto moveBy = [atRest, &scene](core::Point offset) {
        for (const auto& [face, centre] : atRest) {
            centreAt(*face, centre + offset);
        }
        scene.setDirty();
    };
    // Only the first face decides the area, so further faces have to share its place. A face 0.2
    // wide takes presses over a width of 0.22.
    area.rect = rectOf(*atRest.front().first).inflated(MARGIN, MARGIN);
    area.onDown = [moveBy] { moveBy(PRESS_OFFSET); };
    area.onUp = [moveBy] { moveBy({}); };
}

}  // namespace

void StaticMenuItem::show() {
    if (!_assetQuad) {
        create();
    }
    _menuSystem.addQuad(_assetQuad);
}

void StaticMenuItem::hide() {
    _menuSystem.removeQuad(_assetQuad);
}

core::Rect StaticMenuItem::getBounds() const {
    return _assetQuad ? rectOf(*_assetQuad) : core::Rect();
}

void StaticMenuItem::create() {
    _assetQuad = _menuSystem.addAsset(definition.asset);
}

ButtonMenuItem::ButtonMenuItem(const ButtonItemDefinition& from, PhotoshopMenuSystemScene& scene,
                               const ItemSources& sources)
    : StaticMenuItem(from, scene, sources) {
    if (!from.action.empty()) {
        // The action is copied into the handler. With an empty action `onHit` stays empty, and a
        // tap shows only the press movement.
        onHit = [doAction = sources.doAction, action = from.action] { doAction(action); };
    }
}

void ButtonMenuItem::show() {
    StaticMenuItem::show();
    // A second `show` without a `hide` keeps the present registration instead of adding another.
    if (!_pressable.active()) {
        _pressable = _menuSystem.addHitArea(_hitArea);
    }
}

void ButtonMenuItem::hide() {
    StaticMenuItem::hide();
    _pressable.cancel();
}

void ButtonMenuItem::create() {
    StaticMenuItem::create();
    makePressable(_hitArea, {_assetQuad.get()}, _menuSystem);
    // Goes through `doOnHit` instead of copying `onHit`, so a handler that a script sets later
    // still takes effect.
    _hitArea.onHit = [this] { doOnHit(); };
}

void ButtonMenuItem::doOnHit() const {
    // A copy, so that a handler may replace itself.
    if (const auto handler = onHit) {
        handler();
    }
}

ProgressBarMenuItem::ProgressBarMenuItem(const ProgressBarItemDefinition& from, PhotoshopMenuSystemScene& scene,
                                         const ItemSources& sources)
    : StaticMenuItem(from, scene, sources), _vars(sources.vars), _linkage(from.linkage) {}

void ProgressBarMenuItem::step() {
    setProgress(_vars.getNumber(_linkage));
}

void ProgressBarMenuItem::setProgress(double progress) {
    // Before the first `show` there is no quad to stretch. NaN would pass through the clamp and
    // differ from every last value, giving the quad a NaN width.
    if (!_assetQuad || std::isnan(progress)) {
        return;
    }
    progress = std::clamp(progress, 0.0, 1.0);
    // `_lastProgress` starts at -1, outside the clamped range, so the first call always stretches
    // the quad. Afterwards an unchanged number costs no redraw.
    if (progress != _lastProgress) {
        _lastProgress = progress;
        // Worked out from `_full`, not from the present quad, so that squeezes do not add up. With
        // x 0.2 and width 0.4, a progress of 0.25 gives width 0.1 at the same x.
        stretchOver(*_assetQuad, {_full.x, _full.y, _full.width * progress, _full.height});
        _menuSystem.setDirty();
    }
}

void ProgressBarMenuItem::create() {
    StaticMenuItem::create();
    // Has to come before `setProgress(0)`, which squeezes the quad to no width.
    _full = getBounds();
    _stepping = _menuSystem.registerStepCallback(*this);
    setProgress(0);
}

ToggleButtonMenuItem::ToggleButtonMenuItem(const ToggleButtonItemDefinition& from, PhotoshopMenuSystemScene& scene,
                                           const ItemSources& sources)
    : MenuItemBase(from, scene), _toggle(from), _vars(sources.vars), _doAction(sources.doAction) {}

void ToggleButtonMenuItem::show() {
    if (!_assetQuadOff) {
        create();
    }
    if (!_pressable.active()) {
        _pressable = _menuSystem.addHitArea(_hitArea);
    }
    // Cleared before `setState`, which would otherwise return at once and leave the faces as they
    // were.
    _hidden = false;
    setState(_state);
}

void ToggleButtonMenuItem::hide() {
    _menuSystem.removeQuad(_assetQuadOn);
    _menuSystem.removeQuad(_assetQuadOff);
    _pressable.cancel();
    _hidden = true;
}

void ToggleButtonMenuItem::setState(bool state) {
    if (_hidden) {
        return;
    }
    _state = state;
    _menuSystem.addQuad(state ? _assetQuadOn : _assetQuadOff);
    _menuSystem.removeQuad(state ? _assetQuadOff : _assetQuadOn);
}

void ToggleButtonMenuItem::create() {
    _assetQuadOn = _menuSystem.addAsset(_toggle.onAsset);
    _assetQuadOff = _menuSystem.addAsset(_toggle.offAsset);
    makePressable(_hitArea, {_assetQuadOn.get(), _assetQuadOff.get()}, _menuSystem);
    _hitArea.onHit = [this] { onHit(); };
    _state = _vars.get(_toggle.linkage).truthy();
}

// The face follows the flag as read back after the action, not a guess that it flipped. If the
// action clears the page, `dispose` has set `_hidden` by then and `setState` puts no face back.
void ToggleButtonMenuItem::onHit() {
    _doAction("toggle " + _toggle.linkage);
    setState(_vars.get(_toggle.linkage).truthy());
}

}  // namespace jigsaw
