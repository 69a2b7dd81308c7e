#pragma once

#include <functional>
#include <vector>

#include "core/Geometry.h"

namespace jigsaw {

/// A rectangle, in screen fractions, that is hit when a press and the next release both fall inside it.
class SimpleHitArea {
public:
    void downInside();
    void upInside();
    void upOutside();
    [[nodiscard]] bool down() const { return _down; }

    core::Rect rect;
    /// Each may be empty.
    std::function<void()> onDown;
    std::function<void()> onUp;
    std::function<void()> onHit;

private:
    bool _down = false;
};

/// A page's hit areas, which their items own. Fingers are not told apart: any release ends every press.
class HitAreas {
public:
    /// Does nothing for an area that is in the list.
    void add(SimpleHitArea& area);
    void remove(SimpleHitArea& area);
    void clear() { _areas.clear(); }

    void press(core::Point point);
    /// An area that an earlier hit takes out of the list hears no more of this release.
    void release(core::Point point);
    /// Ends every press without a hit.
    void cancel();

private:
    void forEach(const std::function<void(SimpleHitArea&)>& visit);

    std::vector<SimpleHitArea*> _areas;
};

}  // namespace jigsaw
