#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Signal.h"
#include "platform/display/Colour.h"
#include "platform/display/Input.h"

namespace platform {

class Container;
class Picture;
class Shape;
class Stage;
class TextField;

/// How a painter tells the kinds of node apart.
class DisplayVisitor {
public:
    virtual ~DisplayVisitor() = default;
    virtual void visit(const Container& container) = 0;
    virtual void visit(const Picture& picture) = 0;
    virtual void visit(const Shape& shape) = 0;
    virtual void visit(const TextField& field) = 0;
};

/// Lengths are in the node's own units.
struct DropShadow {
    Colour colour;
    double angleDegrees = 45;
    double distance = 0;
    /// The width and height of the box blur, which is applied `quality` times.
    double blurX = 5;
    double blurY = 5;
    int quality = 3;
    /// Multiplies the blurred shadow's opacity.
    double strength = 1;
    /// The shadow falls on the node, from its outline inwards, instead of behind it.
    bool inner = false;
    /// The shadow shows without the node, whose shape is cut out of an outer one.
    bool knockout = false;

    [[nodiscard]] core::Point offset() const;
    bool operator==(const DropShadow&) const = default;
};

/// A node of the stage's display tree. Always made with `std::make_shared`: an event keeps the nodes that it
/// passes alive, so a listener may remove and drop its own node.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    [[nodiscard]] Container* parent() const { return _parent; }
    /// Null unless the node is in a stage's tree.
    [[nodiscard]] Stage* stage() const { return _stage; }
    /// Destroys the node if its parent was its only owner.
    void removeFromParent();

    /// From the node's own coordinates to its parent's.
    [[nodiscard]] const core::Transform& transform() const { return _transform; }
    [[nodiscard]] core::Transform transformToStage() const;
    [[nodiscard]] core::Point position() const { return _transform.offset; }
    void setPosition(core::Point position);
    [[nodiscard]] core::Point scale() const { return _transform.scale; }
    void setScale(core::Point scale);

    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool visible);
    [[nodiscard]] double alpha() const { return _alpha; }
    void setAlpha(double alpha);
    /// Each one shadows the node together with the shadows before it.
    [[nodiscard]] const std::vector<DropShadow>& shadows() const { return _shadows; }
    void setShadows(std::vector<DropShadow> shadows);

    /// What the node covers in its own coordinates, shadows apart.
    [[nodiscard]] virtual core::Rect contentBounds() const = 0;
    /// The same in its parent's coordinates.
    [[nodiscard]] core::Rect bounds() const { return _transform.apply(contentBounds()); }
    /// All that painting the node may touch, in its own coordinates.
    [[nodiscard]] core::Rect paintBounds() const;

    /// The topmost node that takes the pointer at `point`, which is in the parent's coordinates. Opacity does not
    /// matter: a see-through shape takes the pointer too.
    [[nodiscard]] DisplayObject* hitTest(core::Point point);
    virtual void accept(DisplayVisitor& visitor) const = 0;

    std::string name;
    /// False lets the pointer pass through the node and all below it in the tree.
    bool pointerEnabled = true;
    bool handCursor = false;

    /// Pointer events go to their target and then to each of its ancestors, the stage last.
    core::Signal<PointerEvent&> pointerDown;
    core::Signal<PointerEvent&> pointerMove;
    /// Only for a press that began on the display tree; it goes to the node under the release.
    core::Signal<PointerEvent&> pointerUp;
    /// Follows `pointerUp`, for the nodes that were under both the press and the release.
    core::Signal<PointerEvent&> clicked;
    core::Signal<PointerEvent&> wheel;
    /// The pointer has entered or left this node together with its descendants.
    core::Signal<> pointerOver;
    core::Signal<> pointerOut;
    core::Signal<> addedToStage;
    /// Fires once the node has left the stage.
    core::Signal<> removedFromStage;

protected:
    /// Marks what the node covers for repainting. A change that moves or resizes it calls this before and after.
    void invalidate() const;
    /// Replaces a field that shows, repainting if that changes it.
    template <class T>
    void change(T& field, T value) {
        if (!(field == value)) {
            invalidate();
            field = std::move(value);
            invalidate();
        }
    }

    /// `paintBounds` before the node's own shadows.
    [[nodiscard]] virtual core::Rect inkBounds() const { return contentBounds(); }
    [[nodiscard]] virtual DisplayObject* hitContent(core::Point local);

private:
    friend class Container;
    friend class Stage;

    [[nodiscard]] core::Rect withShadows(core::Rect area) const;

    Container* _parent = nullptr;
    Stage* _stage = nullptr;
    core::Transform _transform;
    bool _visible = true;
    double _alpha = 1;
    std::vector<DropShadow> _shadows;
};

}  // namespace platform
