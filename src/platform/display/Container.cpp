#include "platform/display/Container.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace platform {
namespace {

void collectBranch(const std::shared_ptr<DisplayObject>& node, Container::Children& nodes) {
    nodes.push_back(node);
    if (const auto* container = dynamic_cast<const Container*>(node.get())) {
        for (const auto& child : container->children()) {
            collectBranch(child, nodes);
        }
    }
}

}  // namespace

Container::~Container() {
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

std::shared_ptr<DisplayObject> Container::childByName(std::string_view childName) const {
    const auto found = std::ranges::find_if(_children, [&](const auto& child) { return child->name == childName; });
    return found == _children.end() ? nullptr : *found;
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    addChildAt(std::move(child), _children.size());
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    for (const DisplayObject* node = this; node; node = node->_parent) {
        if (node == child.get()) {
            throw std::invalid_argument("A node cannot be added below itself");
        }
    }
    if (child->_parent == this) {
        std::erase(_children, child);
    } else {
        child->removeFromParent();
    }
    child->_parent = this;
    const auto place = _children.begin() + static_cast<std::ptrdiff_t>(std::min(index, _children.size()));
    const auto added = *_children.insert(place, std::move(child));
    moveBranch(added, stage());
    added->invalidate();
}

void Container::removeChild(DisplayObject& child) {
    if (child._parent != this) {
        return;
    }
    const auto removed = child.shared_from_this();
    child.invalidate();
    child._parent = nullptr;
    std::erase(_children, removed);
    moveBranch(removed, nullptr);
}

void Container::removeChildren() {
    while (!_children.empty()) {
        removeChild(*_children.back());
    }
}

core::Rect Container::contentBounds() const {
    core::Rect area;
    for (const auto& child : _children) {
        area = area.united(child->bounds());
    }
    return area;
}

core::Rect Container::inkBounds() const {
    core::Rect area;
    for (const auto& child : _children) {
        if (child->visible()) {
            area = area.united(child->transform().apply(child->paintBounds()));
        }
    }
    return area;
}

DisplayObject* Container::hitContent(core::Point local) {
    for (const auto& child : std::views::reverse(_children)) {
        if (auto* target = child->hitTest(local)) {
            return pointerChildren ? target : this;
        }
    }
    return nullptr;
}

void Container::moveBranch(const std::shared_ptr<DisplayObject>& branch, Stage* stage) {
    Stage* const previous = branch->_stage;
    if (previous == stage) {
        return;
    }
    Children nodes;
    collectBranch(branch, nodes);
    for (const auto& node : nodes) {
        node->_stage = stage;
    }
    for (const auto& node : nodes) {
        if (previous) {
            previous->forget(*node);
        }
        // An earlier listener may have moved the node again, and it has heard of that already.
        if (node->_stage == stage) {
            (stage ? node->addedToStage : node->removedFromStage).emit();
        }
    }
}

}  // namespace platform
