#pragma once

#include <array>
#include <string>

namespace qmgamewrapper {

/// What a game offers the player for watching a video.
struct RewardOffer {
    /// Stands for each text that the game leaves to the host.
    static constexpr const char* REPLACE = "replace";

    std::string videoType = REPLACE;
    std::string videoTitle = REPLACE;
    std::string bonusOffer = REPLACE;
    std::string bonusConfirmation = REPLACE;
};

/// The pair of tracking events for a step of the opt-in: one by network, and one by video type and network.
inline std::array<std::string, 2> rewardStats(const std::string& step, const std::string& videoType,
                                              const std::string& network) {
    const auto prefix = "rewardStats-" + step + "-";
    return {prefix + network, prefix + videoType + "-" + network};
}

}  // namespace qmgamewrapper
