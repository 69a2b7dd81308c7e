/*
 * Draws the update screen: a background over the whole stage and, above it, a container with a
 * card, a skip button and the progress bar. The two layers are separate so that `fitTo` can redraw
 * the background for a new stage size and only shift the controls. A click on the button is passed
 * on through `skip`.
 */
#include "qmgamewrapper/controllers/DailyLevelUpdaterUI.h"

#include <algorithm>

#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "qmgamewrapper/promotion/BuiltInButton.h"

namespace qmgamewrapper {

namespace {

constexpr core::Point CARD{84, 545};
constexpr platform::Colour TABLE_TOP{0x5B3720};
constexpr platform::Colour TABLE_BOTTOM{0x3A2214};
constexpr platform::Colour BAR_TRACK{0x000000, 0.8};
constexpr platform::Colour BAR_FILL{0xFFFFFF};

}  // namespace

DailyLevelUpdaterUI::DailyLevelUpdaterUI(const platform::ImageCodec& images)
    : _table(add<platform::Shape>()), _controls(add<platform::Container>()) {
    name = "updateScreen";
    const auto card = makeBuiltInButton(images, "updateCard.png");
    card->setPosition(CARD);
    // The card comes from the button factory but is only a picture, so it must not show a hand.
    card->handCursor = false;
    _controls->addChild(card);

    const auto button = makeBuiltInButton(images, "updateSkip.png");
    button->setPosition(BUTTON);
    _click = button->clicked.connect([this](platform::PointerEvent&) { skip.emit(); });
    _controls->addChild(button);

    _bar = _controls->add<platform::Shape>();
    // Needs `_bar` to exist, and shows the empty track before the first report.
    setProgress(0);
}

void DailyLevelUpdaterUI::fitTo(core::Size stageSize) {
    const auto stage = core::Rect::ofSize(stageSize);
    _table->clear();
    _table->draw(platform::Box{.rect = stage, .gradient = {{0, TABLE_TOP}, {1, TABLE_BOTTOM}}});

    const auto controls = _controls->contentBounds();
    // The union equals the stage only when the controls lie wholly within it. Otherwise, for a
    // stage centred at (500, 300) and controls centred at (260, 700), the shift is (240, -400).
    const bool inView = stage.height > stage.width && stage.united(controls) == stage;
    _controls->setPosition(inView ? core::Point{} : stage.centre() - controls.centre());
}

void DailyLevelUpdaterUI::setProgress(double fraction) {
    auto filled = PROGRESSBAR;
    // Loaders may report more than 1, which would draw past the track. A fraction of 0.25 fills 72
    // of the 288 units.
    filled.width *= std::clamp(fraction, 0.0, 1.0);
    _bar->clear();
    _bar->draw(platform::Box{.rect = PROGRESSBAR, .fill = BAR_TRACK});
    _bar->draw(platform::Box{.rect = filled, .fill = BAR_FILL});
    // The fill is nearly the card's own colour.
    _bar->draw(platform::Box{.rect = PROGRESSBAR, .outline = platform::Stroke{2, BAR_TRACK}});
}

}  // namespace qmgamewrapper
