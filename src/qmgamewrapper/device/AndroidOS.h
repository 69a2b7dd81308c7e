#pragma once

#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// Requests to the operating system, which do nothing where they cannot be met.
class AndroidOS {
public:
    static constexpr std::string_view EXTENSION_ID = "com.quillmoor.android";

    explicit AndroidOS(platform::DeviceExtensions& device) : _extension(device, EXTENSION_ID) {}

    void launchViewIntent(std::string_view address) const { _extension.send("launchViewIntent", {address}); }
    void logDebug(std::string_view text) const { _extension.send("logDebug", {text}); }
    void logError(std::string_view text) const { _extension.send("logError", {text}); }
    void makeToast(std::string_view text) const { _extension.send("makeToast", {text}); }

private:
    Extension _extension;
};

}  // namespace qmgamewrapper
