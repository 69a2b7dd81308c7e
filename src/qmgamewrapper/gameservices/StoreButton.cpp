/*
 * Draws a gift on a rounded square with a count badge, and keeps it as one clickable sprite that
 * goes on and off the stage. The constructor builds the picture, the count and the click handler
 * once; showing the button afterwards changes only the text and the parent. The badge and the
 * count's text field take their place from one shared rectangle, so they move together.
 */
#include "qmgamewrapper/gameservices/StoreButton.h"

#include <string>

#include "platform/display/Shape.h"

namespace qmgamewrapper {
namespace {

using platform::Box;
using platform::Colour;
using platform::Stroke;

constexpr Colour CREAM{0xFFF4DC};
constexpr Colour RIBBON{0xF2B544};
constexpr Colour BADGE{0xC2412D};
// The background ends at 10 + 80 = 90 both ways, while this ends at 105 and 100, so the badge
// overhangs the lower right corner.
constexpr core::Rect COUNT_AREA{65, 70, 40, 30};

std::shared_ptr<platform::Shape> drawGift(Colour background) {
    const Box boxes[] = {
        {.rect = {10, 10, 80, 80}, .fill = background, .outline = Stroke{3, CREAM}, .cornerRadius = 18},
        {.rect = {35, 23, 14, 11}, .outline = Stroke{4, RIBBON}, .cornerRadius = 5},  // the bow
        {.rect = {51, 23, 14, 11}, .outline = Stroke{4, RIBBON}, .cornerRadius = 5},
        {.rect = {25, 35, 50, 12}, .fill = CREAM, .cornerRadius = 3},  // the lid
        {.rect = {29, 49, 42, 27}, .fill = CREAM, .cornerRadius = 3},  // the box
        {.rect = {46, 35, 8, 41}, .fill = RIBBON},
        {.rect = COUNT_AREA, .fill = BADGE, .outline = Stroke{2, CREAM}, .cornerRadius = COUNT_AREA.height / 2},
    };
    auto shape = std::make_shared<platform::Shape>();
    for (const auto& box : boxes) {
        // Later boxes cover earlier ones, so the background has to come first.
        shape->draw(box);
    }
    return shape;
}

}  // namespace

StoreButton::StoreButton(platform::Container& stage, const platform::Fonts& fonts, std::uint32_t colour,
                         std::function<void()> onClick)
    : _stage(stage) {
    _storeSprite->name = "storeSprite";
    _storeSprite->handCursor = true;
    _storeSprite->pointerChildren = false;
    _storeSprite->addChild(drawGift({colour}));
    _storeText = _storeSprite->add<platform::TextField>(
        fonts, platform::TextFormat{
                   .font = "Cooper Black", .size = 20, .colour = 0xFFFFFF, .align = platform::TextAlign::Centre});
    _storeText->name = "storeText";
    _storeText->setPosition(COUNT_AREA.topLeft());
    _storeText->setSize(COUNT_AREA.size());
    _storeText->setVerticallyCentred(true);
    // The handler uses `this`, so its connection is a member and goes with the button.
    _click = _storeSprite->clicked.connect([this, onClick = std::move(onClick)](platform::PointerEvent&) {
        _storeText->setText("0");
        onClick();
    });
}

void StoreButton::show(int count) {
    _storeText->setText(std::to_string(count));
    _stage.addChild(_storeSprite);
}

}  // namespace qmgamewrapper
