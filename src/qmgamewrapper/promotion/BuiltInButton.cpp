/*
 * Makes a button from a built-in picture, at half its pixel size.
 */
#include "qmgamewrapper/promotion/BuiltInButton.h"

#include "builtin/qmgamewrapper.h"
#include "platform/ImageCodec.h"
#include "platform/display/Picture.h"

namespace qmgamewrapper {

std::shared_ptr<platform::Picture> makeBuiltInButton(const platform::ImageCodec& images, std::string_view pictureName) {
    constexpr double PIXELS_PER_UNIT = 2;
    // value() throws if the picture cannot be decoded. At two pixels to the unit, 120 by 80 pixels
    // become 60 by 40 units.
    auto button = std::make_shared<platform::Picture>(
        std::make_shared<const core::Image>(images.decode(builtInFile(pictureName), {pictureName}).value()));
    button->setSize({button->size().width / PIXELS_PER_UNIT, button->size().height / PIXELS_PER_UNIT});
    button->name = pictureName;
    button->handCursor = true;
    return button;
}

}  // namespace qmgamewrapper
