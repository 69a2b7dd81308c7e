#pragma once

#include <string>
#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The publisher's names for the device and the application.
class KOVA {
public:
    static constexpr std::string_view EXTENSION_ID = "com.zlt.kova";

    explicit KOVA(platform::DeviceExtensions& device) : _extension(device, EXTENSION_ID) {}

    /// These give "unknown" without the extension, and are empty when it fails or answers no text.
    [[nodiscard]] std::string getKOVA() const { return text("getKOVA"); }
    [[nodiscard]] std::string getPackageName() const { return text("getPackageName"); }

    void logcat(const Extension::Arguments& values) const { _extension.send("log", values); }

private:
    [[nodiscard]] std::string text(std::string_view function) const;

    Extension _extension;
};

}  // namespace qmgamewrapper
