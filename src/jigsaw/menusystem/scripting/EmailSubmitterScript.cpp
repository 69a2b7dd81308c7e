/*
 * Switches a page between its `collect` and `thanks` groups. `create` finds the items and lays an
 * editable field over `textBox`; a tap on `submitButton` then sends the field's text, saves that
 * this was done and swaps the groups.
 */
#include "jigsaw/menusystem/scripting/EmailSubmitterScript.h"

#include <algorithm>
#include <utility>

#include "core/Text.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/menusystem/items/MenuItems.h"
#include "jigsaw/state/GameVars.h"
#include "platform/display/TextField.h"
#include "qmgameapi/SubObjects.h"
#include "zenth/ZenthGame.h"

namespace jigsaw {
namespace {

/// Stage pixels between the box's edge and the field.
constexpr double FIELD_INSET = 5;
/// Of the field's height.
constexpr double TEXT_SIZE = 0.7;

}  // namespace

void EmailSubmitterScript::create(PhotoshopMenuSystemScene& scene) {
    _thanksGroup = scene.getItemsByGroup("thanks");
    _collectGroup = scene.getItemsByGroup("collect");
    const auto* emailBox = dynamic_cast<StaticMenuItem*>(scene.getItemByName("textBox"));
    auto* submitButton = dynamic_cast<ButtonMenuItem*>(scene.getItemByName("submitButton"));

    std::ranges::for_each(_thanksGroup, &MenuItemBase::hide);
    // After an earlier sign-up, or when the layout lacks a box or button of the right type, both
    // groups stay hidden and no field is made.
    if (_vars.getBool(keys::SUBMITTED_EMAIL) || !emailBox || !submitButton) {
        std::ranges::for_each(_collectGroup, &MenuItemBase::hide);
        return;
    }
    // Comes before `getBounds`, which is empty for an item that has never been shown.
    std::ranges::for_each(_collectGroup, &MenuItemBase::show);
    submitButton->onHit = [this] { submit(); };
    placeField(scene, emailBox->getBounds());
}

void EmailSubmitterScript::placeField(PhotoshopMenuSystemScene& scene, const core::Rect& box) {
    const core::Size screen = scene.screenSize();
    // Screen fractions count from the middle of the screen, stage pixels from its corner. At a
    // width of 800, x = -0.25 becomes -200 + 400 = 200.
    const core::Transform toStage{.scale = {screen.width, screen.height},
                                  .offset = {screen.width / 2, screen.height / 2}};
    const core::Rect place = toStage.apply(box).inflated(-FIELD_INSET, -FIELD_INSET);

    // A field 40 high gets text of size 28. The lower bound covers a box so small that the insets
    // leave no height.
    _emailTf = scene.game->root()->add<platform::TextField>(
        _fonts, platform::TextFormat{.size = std::max(1.0, TEXT_SIZE * place.height)});
    _emailTf->mode = platform::TextField::Mode::Editable;
    _emailTf->setPosition(place.topLeft());
    _emailTf->setSize(place.size());
}

void EmailSubmitterScript::removeField() {
    // The member is emptied first, so the call from `destroy` after a successful `submit` does
    // nothing.
    if (const auto field = std::exchange(_emailTf, nullptr)) {
        field->removeFromParent();
    }
}

void EmailSubmitterScript::submit() {
    if (_emailTf) {
        // Without an "@" the tap is ignored, and the field stays for another try.
        if (!core::contains(_emailTf->text(), "@")) {
            return;
        }
        _gamedata.subscribe(_emailTf->text());
        _vars.set(keys::SUBMITTED_EMAIL, true);
        _vars.save({keys::SUBMITTED_EMAIL});
        removeField();
    }
    std::ranges::for_each(_thanksGroup, &MenuItemBase::show);
    std::ranges::for_each(_collectGroup, &MenuItemBase::hide);
}

}  // namespace jigsaw
