/*
 * Marks the picture for repaint before and after its image changes, as the two images may differ
 * in size.
 */
#include "platform/display/Picture.h"

namespace platform {

void Picture::setImage(std::shared_ptr<const core::Image> image) {
    invalidate();
    _image = std::move(image);
    invalidate();
}

core::Size Picture::size() const {
    if (_size || !_image) {
        return _size.value_or(core::Size{});
    }
    return {static_cast<double>(_image->width()), static_cast<double>(_image->height())};
}

}  // namespace platform
