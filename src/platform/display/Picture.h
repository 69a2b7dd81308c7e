#pragma once

#include <memory>
#include <optional>

#include "core/Image.h"
#include "platform/display/DisplayObject.h"

namespace platform {

/// Shows an image, smoothed, from the node's origin.
class Picture : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<const core::Image> image = nullptr) : _image(std::move(image)) {}

    /// May be null.
    [[nodiscard]] const std::shared_ptr<const core::Image>& image() const { return _image; }
    /// Repaints even for the same image, whose pixels may have changed.
    void setImage(std::shared_ptr<const core::Image> image);

    /// The image's own size unless another was set, as for artwork with more pixels than units.
    [[nodiscard]] core::Size size() const;
    void setSize(core::Size size) { change(_size, std::optional(size)); }

    [[nodiscard]] core::Rect contentBounds() const override { return core::Rect::ofSize(size()); }
    void accept(DisplayVisitor& visitor) const override { visitor.visit(*this); }

private:
    std::shared_ptr<const core::Image> _image;
    std::optional<core::Size> _size;
};

}  // namespace platform
