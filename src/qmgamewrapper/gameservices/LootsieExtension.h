#pragma once

#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The publisher's binding of the Lootsie rewards service; does nothing without its extension.
class LootsieExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "com.zlt.LootsieExtension";

    explicit LootsieExtension(platform::DeviceExtensions& device) : _extension(device, EXTENSION_ID) {}

    void init(std::string_view key) const { _extension.send("initFunctionKey", {key}); }
    void awardAchievement(std::string_view achievementId, std::string_view positionId = "") const {
        _extension.send("showAchievementFunctionKey", {achievementId, positionId});
    }
    void showWebView() const { _extension.send("showWebViewFunctionKey"); }

private:
    Extension _extension;
};

}  // namespace qmgamewrapper
