#pragma once

#include <string_view>

#include "platform/DeviceExtensions.h"

namespace qmgamewrapper {

class DebugLog;

inline constexpr std::string_view AUDIO_ENHANCEMENT_ID = "device.audioEnhancement";

/// Switches the device's Dolby audio enhancement on where there is one, and logs how that went. Never throws.
void probeAudioEnhancement(platform::DeviceExtensions& device, const DebugLog& debug);

}  // namespace qmgamewrapper
