#pragma once

#include <string_view>

/// The messages that tell the game how an advert ended.
namespace qmgamewrapper::adresults {

inline constexpr std::string_view REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
inline constexpr std::string_view REWARD_VIDEO_FAIL = "rewardVideoFail";
/// Closed after the reward was granted.
inline constexpr std::string_view REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
inline constexpr std::string_view INTERSTITIAL_DISMISSED = "interstitialDismissed";
inline constexpr std::string_view INTERSTITIAL_FAILED = "interstitialFailed";

}  // namespace qmgamewrapper::adresults
