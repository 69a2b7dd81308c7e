/*
 * Builds the screen in its constructor: a veil over the given area, then a label added after it so
 * as to lie on top.
 */
#include "qmgamewrapper/controllers/ResumeScreen.h"

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace qmgamewrapper {

namespace {

constexpr platform::Colour VEIL{0xFFFFFF, 0.9};
constexpr double LABEL_WIDTH = 150;
constexpr double LABEL_RISE = 10;

}  // namespace

ResumeScreen::ResumeScreen(const platform::Fonts& fonts, core::Size area) {
    name = "resumeScreen";
    add<platform::Shape>(core::Rect::ofSize(area), VEIL);
    const auto label = add<platform::TextField>(
        fonts, platform::TextFormat{.font = "Arial", .size = 18, .align = platform::TextAlign::Centre},
        "Tap to resume");
    label->setSize({LABEL_WIDTH, label->size().height});
    // An area of 800 by 600 puts the label at x = (800 - 150) / 2 = 325 and y = 600 / 2 - 10 =
    // 290.
    label->setPosition({(area.width - LABEL_WIDTH) / 2, area.height / 2 - LABEL_RISE});
}

}  // namespace qmgamewrapper
