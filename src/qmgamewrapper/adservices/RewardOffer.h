#pragma once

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

}  // namespace qmgamewrapper
