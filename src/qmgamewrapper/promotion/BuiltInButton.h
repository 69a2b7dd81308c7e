#pragma once

#include <memory>
#include <string_view>

namespace platform {
class ImageCodec;
class Picture;
}  // namespace platform

namespace qmgamewrapper {

/// One of the pictures that are built into the host, as a node with the hand cursor that is named after it.
std::shared_ptr<platform::Picture> makeBuiltInButton(const platform::ImageCodec& images, std::string_view pictureName);

}  // namespace qmgamewrapper
