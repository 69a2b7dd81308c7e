#pragma once

#include <functional>
#include <memory>

#include "core/Geometry.h"
#include "core/Handle.h"
#include "core/Signal.h"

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

/// A page's hit areas, in the order in which they were added. Fingers are not told apart: any release ends every
/// press.
class HitAreas {
public:
    /// The area takes part until the handle is cancelled or the list is cleared; it must outlive the handle.
    [[nodiscard]] core::Handle add(SimpleHitArea& area);
    void clear() { _areas = std::make_unique<Areas>(); }

    void press(core::Point point) const { _areas->emit(Gesture::Press, point); }
    /// An area that an earlier hit takes out of the list hears no more of this release.
    void release(core::Point point) const { _areas->emit(Gesture::Release, point); }
    /// Ends every press without a hit.
    void cancel() const { _areas->emit(Gesture::Cancel, {}); }

private:
    enum class Gesture { Press, Release, Cancel };
    using Areas = core::Signal<Gesture, core::Point>;

    static void handle(SimpleHitArea& area, Gesture gesture, core::Point point);

    std::unique_ptr<Areas> _areas = std::make_unique<Areas>();
};

}  // namespace jigsaw
