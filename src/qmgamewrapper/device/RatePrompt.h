#pragma once

#include <string>
#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// The device's request to rate the game, which shows by itself once its thresholds are reached. Does nothing where
/// it is not supported.
class RatePrompt {
public:
    static constexpr std::string_view EXTENSION_ID = "device.ratePrompt";

    struct Options {
        std::string storeId;
        std::string title;
        std::string message;
        std::string rateLabel;
        std::string laterLabel;
        std::string neverLabel;
        double launchesNeeded = 0;
        double eventsNeeded = 0;
        double daysNeeded = 0;
        double daysBeforeAskingAgain = 0;
    };

    explicit RatePrompt(platform::DeviceExtensions& device) : _extension(device, EXTENSION_ID) {}

    [[nodiscard]] bool isSupported() const { return _extension.present(); }
    void create(const Options& options) const;
    void incrementEventCount() const { _extension.send("incrementEventCount"); }
    [[nodiscard]] bool ratingConditionsMet() const { return _extension.ask("ratingConditionsMet"); }

private:
    Extension _extension;
};

}  // namespace qmgamewrapper
