#pragma once

#include <optional>

#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/play/PieceTrayUI.h"

/// What must hold of a puzzle whatever has been done to it. Points are pixels from the screen's centre.
namespace soak {

/// The part of the screen above the tray.
core::Rect openBoard(const jigsaw::PuzzleTable& table);
/// A point of the open board at which one of the group's pieces shows and takes a press.
std::optional<core::Point> gripOf(const jigsaw::JigsawPieceGroup& group, const jigsaw::PuzzleTable& table);
/// How far a player pulls a piece up out of the tray.
inline constexpr core::Point PULL{0, -25};
/// A point of the strip from which a pull takes the piece out of the tray, once the strip is scrolled to show it.
std::optional<core::Point> pullOf(const jigsaw::JigsawPieceQuad& piece, const jigsaw::PieceTrayUI& tray);

/// These throw. Every piece is in exactly one group, and either in the tray or drawn on the board.
void requireWhole(const jigsaw::JigsawGameScene& puzzle);
/// For a puzzle that has come to rest with no finger on it.
void requireWithinReach(const jigsaw::JigsawGameScene& puzzle);

}  // namespace soak
