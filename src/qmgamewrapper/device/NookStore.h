#pragma once

#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The Nook tablet's store kit; does nothing on any other device.
class NookStore {
public:
    static constexpr std::string_view EXTENSION_ID = "store.nook";

    explicit NookStore(platform::DeviceExtensions& device) : _extension(device, EXTENSION_ID) {}

    void showDetails(std::string_view itemId) const { _extension.send("showDetails", {itemId}); }

private:
    Extension _extension;
};

}  // namespace qmgamewrapper
