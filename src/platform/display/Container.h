#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

/// A node that owns other nodes; later children lie over earlier ones.
class Container : public DisplayObject {
public:
    using Children = std::vector<std::shared_ptr<DisplayObject>>;

    ~Container() override;

    [[nodiscard]] const Children& children() const { return _children; }
    /// The first direct child of that name, or null.
    [[nodiscard]] std::shared_ptr<DisplayObject> childByName(std::string_view childName) const;

    /// Puts the child on top, taking it from wherever it was.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    /// Does nothing for a node that is not a child.
    void removeChild(DisplayObject& child);
    void removeChildren();

    /// Makes a node and puts it on top.
    template <class T, class... Args>
    std::shared_ptr<T> add(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        addChild(child);
        return child;
    }

    [[nodiscard]] core::Rect contentBounds() const override;
    void accept(DisplayVisitor& visitor) const override { visitor.visit(*this); }

    /// False makes the container itself the target of what hits its children.
    bool pointerChildren = true;

protected:
    [[nodiscard]] core::Rect inkBounds() const override;
    [[nodiscard]] DisplayObject* hitContent(core::Point local) override;

private:
    /// Moves a whole branch to `stage`, or off its stage, and then tells each of its nodes.
    static void moveBranch(const std::shared_ptr<DisplayObject>& branch, Stage* stage);

    Children _children;
};

}  // namespace platform
