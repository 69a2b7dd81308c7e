#pragma once

#include <string>
#include <string_view>

namespace qmgameapi {

/// What the host's handshake and messages become in the game.
struct QMGameEvent {
    static constexpr std::string_view CONTAINER_READY = "qmwContainerReady";
    static constexpr std::string_view SETTING_PLATFORM = "qmwSetPlatform";
    static constexpr std::string_view PROFILE_CHANGED = "qmProfileChanged";
    static constexpr std::string_view USER_PRESSED_BACK_BUTTON = "qmUserPressedBackButton";
    static constexpr std::string_view GAME_PAUSING = "qmwGamePausing";
    static constexpr std::string_view GAME_RESUMED = "qmwGameResumed";
    static constexpr std::string_view MORE_GAMES_SHOWING = "qmwMoreGamesShowing";
    static constexpr std::string_view MORE_GAMES_DISMISSED = "qmwMoreGamesDismissed";
    static constexpr std::string_view GAME_QUITTING = "qmwGameQuitting";
    /// This version of the API turns no message into these two.
    static constexpr std::string_view SCORE_SUBMIT_SUCCESS = "qmScoreSubmitSuccess";
    static constexpr std::string_view SCORE_SUBMIT_FAILED = "qmScoreSubmitFailed";

    /// An event neither bubbles nor can be cancelled, and is only ever seen at its target (phase 2).
    [[nodiscard]] std::string toString() const {
        return "[QMGameEvent type=\"" + type + "\" bubbles=false cancelable=false eventPhase=2]";
    }

    std::string type;
    std::string platform;
};

}  // namespace qmgameapi
