#pragma once

/// The names that more than one part of the host uses when it talks with the game.
namespace qmgamewrapper::messages {

inline constexpr const char* SET_PLATFORM = "qmSetPlatform";
inline constexpr const char* GAME_PAUSING = "qmwGamePausing";
inline constexpr const char* GAME_RESUMED = "qmwGameResumed";
inline constexpr const char* GAME_QUITTING = "qmwGameQuitting";
inline constexpr const char* MORE_GAMES_SHOWING = "qmwMoreGamesShowing";
inline constexpr const char* MORE_GAMES_DISMISSED = "qmwMoreGamesDismissed";
inline constexpr const char* BACK_BUTTON = "qmUserPressedBackButton";

}  // namespace qmgamewrapper::messages

namespace qmgamewrapper::requests {

inline constexpr const char* GAME_READY = "qmGameReady";
inline constexpr const char* SHOW_MORE_GAMES = "qmRequestShowMoreGames";
inline constexpr const char* QUIT_GAME = "qmRequestQuitGame";

}  // namespace qmgamewrapper::requests
