#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Container.h"

namespace platform {

enum class ScaleMode {
    /// The stage is as large as the window.
    NoScale,
    /// The stage keeps its design size and is stretched to the window on each axis.
    ExactFit,
    /// The stage keeps its design size and shape and covers the window; what overflows is cropped.
    NoBorder,
};

/// Which part of a cropped stage stays in view.
enum class StageAlign { TopLeft, BottomCentre };
enum class StageQuality { Low, Medium, High, Best };
enum class Cursor { Arrow, Hand, Text };

/// The root of a window's display tree, which lies over the GPU picture. Made with `std::make_shared`.
class Stage final : public Container {
public:
    /// The window's first size is also the stage's design size.
    explicit Stage(core::Size windowSize);
    ~Stage() override;

    /// In stage pixels.
    [[nodiscard]] core::Size size() const;
    [[nodiscard]] ScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(ScaleMode mode);
    [[nodiscard]] StageAlign align() const { return _align; }
    void setAlign(StageAlign align);
    [[nodiscard]] StageQuality quality() const { return _quality; }
    void setQuality(StageQuality quality);
    /// 0xRRGGBB; shows where there is no GPU picture.
    [[nodiscard]] std::uint32_t backgroundColour() const { return _backgroundColour; }
    void setBackgroundColour(std::uint32_t rgb);

    /// Where the mouse, or the finger last heard of, is.
    [[nodiscard]] core::Point pointerPosition() const { return _pointerPosition; }
    [[nodiscard]] TextField* focus() const { return _focus; }
    /// Null, or a field on this stage.
    void setFocus(TextField* field);

    double frameRate = 60;

    /// `size()` has changed.
    core::Signal<> resized;
    /// Pointer events for the GPU picture: every press that hits no node, with all its moves and its end wherever
    /// they happen, and the moves of a mouse that is not pressed.
    core::Signal<const PointerEvent&> backdropPointer;
    /// Keys that no text field took; a field never takes the back key.
    core::Signal<KeyEvent&> keyDown;

    // The window's side. Positions are in the window's real pixels.

    [[nodiscard]] core::Size windowSize() const { return _windowSize; }
    void setWindowSize(core::Size size);
    /// From stage pixels to the window's, for the display tree and the GPU picture alike.
    [[nodiscard]] core::Transform viewTransform() const;
    /// The whole pixels of the window that need repainting since the last call.
    [[nodiscard]] core::Rect takeDamage();
    [[nodiscard]] Cursor cursor() const;

    void sendPointer(PointerEvent::Phase phase, int id, core::Point windowPosition);
    void sendWheel(core::Point windowPosition, core::Point notches);
    /// Ends every press with `Cancel` and every hover.
    void cancelPointers();
    void sendKey(KeyEvent& event);
    /// Typed or pasted text, for the field that has the focus.
    void sendText(std::string_view text);

private:
    friend class Container;
    friend class DisplayObject;

    /// A node and its ancestors, innermost first. Plain pointers, which `forget` clears when a node leaves: even
    /// a weak pointer would hold on to the code of the module that made the node.
    using Path = std::vector<DisplayObject*>;

    struct Press {
        bool onBackdrop = false;
        Path path;
        core::Point position;
    };

    template <class Change>
    void changeView(Change apply);
    void addDamage(const core::Rect& area);
    void forget(DisplayObject& node);

    [[nodiscard]] Path pathAt(core::Point position);
    void press(PointerEvent event);
    void move(PointerEvent event);
    void release(PointerEvent event);
    void hover(const Path& path);

    core::Size _designSize;
    core::Size _windowSize;
    ScaleMode _scaleMode = ScaleMode::NoScale;
    StageAlign _align = StageAlign::TopLeft;
    StageQuality _quality = StageQuality::High;
    std::uint32_t _backgroundColour = 0;
    core::Rect _damage;
    core::Point _pointerPosition;
    std::map<int, Press> _presses;
    Path _hovered;
    TextField* _focus = nullptr;
};

}  // namespace platform
