/*
 * Draws a labelled button that runs its command on a click, and sets such buttons in a row. A
 * button measures its label before it draws the background, so its width follows the text.
 * ButtonLayout shares ownership of its buttons: attach puts them into a parent, and layout places
 * them by their bounds.
 */
#include "qmgamewrapper/controllers/SimpleButton.h"

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/assets/ICommand.h"

namespace qmgamewrapper {

namespace {

/// On each side of the label, as a share of its size.
constexpr double MARGIN = 0.1;
constexpr core::Point SHADOW_OFFSET{-2, 2};

platform::Box backgroundFor(core::Size label) {
    // A label of 100 by 20 gets a background of 120 by 24, with corners of radius 4.
    return {.rect = {0, 0, label.width * (1 + 2 * MARGIN), label.height * (1 + 2 * MARGIN)},
            .gradient = {{0, {0x3DA745}},
                         {15.0 / 255, {0xC6E8C4}},
                         {130.0 / 255, {0xB4E1B3}},
                         {135.0 / 255, {0x40913C}},
                         {1, {0x276128}}},
            .outline = platform::Stroke{2, {0x1C501B}},
            .cornerRadius = label.height * 0.2};
}

}  // namespace

SimpleButton::SimpleButton(const platform::Fonts& fonts, const std::shared_ptr<ICommand>& command)
    : _click(clicked.connect([command](platform::PointerEvent&) { command->execute(); })) {
    const auto addLabel = [&](std::uint32_t colour) {
        return add<platform::TextField>(fonts, platform::TextFormat{.font = "Arial", .size = 20, .colour = colour},
                                        command->getLabel());
    };
    // Added first so as to lie beneath both labels, but drawn only once the face's size is known.
    const auto background = add<platform::Shape>();
    const auto shadow = addLabel(0x2D2D2D);
    const auto face = addLabel(0xFFFFFF);

    background->draw(backgroundFor(face->size()));
    face->setPosition(core::Point{face->size().width, face->size().height} * MARGIN);
    shadow->setPosition(face->position() + SHADOW_OFFSET);
    pointerChildren = false;
    handCursor = true;
}

void ButtonLayout::attach(platform::Container& parent) const {
    for (const auto& button : _buttons) {
        parent.addChild(button);
    }
}

void ButtonLayout::layout() const {
    double x = _topLeft.x;
    for (const auto& button : _buttons) {
        button->setPosition({x + _padding, _topLeft.y + _padding});
        // With a left edge of 0, a padding of 4 and bounds 50 wide, the buttons stand at x = 4, 58
        // and 112.
        x += _padding + button->bounds().width;
    }
}

}  // namespace qmgamewrapper
