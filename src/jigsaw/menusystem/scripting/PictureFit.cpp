/*
 * Fits a picture of fixed proportions between the side margins and above a least tray, then gives
 * the tray the height left over.
 */
#include "jigsaw/menusystem/scripting/PictureFit.h"

#include <cmath>

namespace jigsaw {
namespace {

constexpr core::Size PORTRAIT_DESIGN{1200, 1648};
constexpr core::Size LANDSCAPE_DESIGN{2048, 960};
/// The least that the tray gets of the screen's height.
constexpr double TRAY_SHARE = 0.12;
// In pixels.
constexpr double SIDE_MARGIN = 9;
constexpr double SLACK_ABOVE_TRAY = 10;

}  // namespace

PictureFit::PictureFit(core::Size screen, bool landscape) {
    const core::Size design = landscape ? LANDSCAPE_DESIGN : PORTRAIT_DESIGN;
    const double maxWidth = screen.width - 2 * SIDE_MARGIN;
    const double maxHeight = std::trunc(screen.height - (TRAY_SHARE * screen.height + SIDE_MARGIN));

    const core::Size fullWidth{maxWidth, design.height * maxWidth / design.width};
    const core::Size fullHeight{design.width * maxHeight / design.height, maxHeight};
    // A portrait screen of 800 by 1200 allows 782 by 1047. Full width would need a height of about
    // 1074, so full height wins with a width of about 762, and the tray gets 143.
    picture = fullWidth.height <= maxHeight ? fullWidth : fullHeight;
    traySize = screen.height - picture.height - SLACK_ABOVE_TRAY;
}

}  // namespace jigsaw
