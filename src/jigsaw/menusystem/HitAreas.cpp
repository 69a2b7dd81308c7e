/*
 * Tracks presses on rectangles and turns them into callbacks. Each added area listens to the
 * shared signal, and acts on a release or cancel only if an earlier press left it down.
 */
#include "jigsaw/menusystem/HitAreas.h"

namespace jigsaw {
namespace {

void callIfSet(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

void SimpleHitArea::downInside() {
    _down = true;
    callIfSet(onDown);
}

void SimpleHitArea::upInside() {
    // Lifts the area first, so `onUp` runs before `onHit`, and a hit callback already finds
    // `down()` false.
    upOutside();
    callIfSet(onHit);
}

void SimpleHitArea::upOutside() {
    _down = false;
    callIfSet(onUp);
}

core::Handle HitAreas::add(SimpleHitArea& area) {
    return _areas->connect([&area](Gesture gesture, core::Point point) { handle(area, gesture, point); });
}

void HitAreas::handle(SimpleHitArea& area, Gesture gesture, core::Point point) {
    switch (gesture) {
        case Gesture::Press:
            if (area.rect.contains(point)) {
                area.downInside();
            }
            return;
        case Gesture::Release:
            if (area.down()) {
                area.rect.contains(point) ? area.upInside() : area.upOutside();
            }
            return;
        case Gesture::Cancel:
            if (area.down()) {
                area.upOutside();
            }
            return;
    }
}

}  // namespace jigsaw
