#include "jigsaw/menusystem/HitAreas.h"

#include <algorithm>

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
    upOutside();
    callIfSet(onHit);
}

void SimpleHitArea::upOutside() {
    _down = false;
    callIfSet(onUp);
}

void HitAreas::add(SimpleHitArea& area) {
    if (std::ranges::count(_areas, &area) == 0) {
        _areas.push_back(&area);
    }
}

void HitAreas::remove(SimpleHitArea& area) {
    std::erase(_areas, &area);
}

void HitAreas::press(core::Point point) {
    forEach([point](SimpleHitArea& area) {
        if (area.rect.contains(point)) {
            area.downInside();
        }
    });
}

void HitAreas::release(core::Point point) {
    forEach([point](SimpleHitArea& area) {
        if (area.down()) {
            area.rect.contains(point) ? area.upInside() : area.upOutside();
        }
    });
}

void HitAreas::cancel() {
    forEach([](SimpleHitArea& area) {
        if (area.down()) {
            area.upOutside();
        }
    });
}

void HitAreas::forEach(const std::function<void(SimpleHitArea&)>& visit) {
    for (SimpleHitArea* area : std::vector(_areas)) {
        if (std::ranges::count(_areas, area) > 0) {
            visit(*area);
        }
    }
}

}  // namespace jigsaw
