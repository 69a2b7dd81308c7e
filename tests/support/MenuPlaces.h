#pragma once

#include "core/Geometry.h"

/// Where to click in the shipped game and picker at 1024 by 600.
namespace support::landscape {

inline constexpr core::Point PLAY_BUTTON{718, 318};
inline constexpr core::Point QUIT_BUTTON{806, 538};
inline constexpr core::Point EASY_BUTTON{609, 270};
inline constexpr core::Point FIRST_PICTURE{120, 330};
inline constexpr core::Point PICKER_GAME{300, 300};
inline constexpr core::Point PICKER_QUIT{935, 58};

}  // namespace support::landscape
