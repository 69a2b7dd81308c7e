/*
 * Builds the display objects of a menu from its XML items. `MenuItem` holds the position,
 * visibility and name, and wraps either a plain `MenuItemBase` or a `CustomButton`. The base draws
 * the text, picture or rectangle; the button adds a second look and an action to it. All
 * attributes are read during construction, so later pointer events work on stored values and not
 * on the XML.
 */
#include "qmgamewrapper/overlays/MenuItem.h"

#include <algorithm>

#include "core/Text.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/io/Xml.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/overlays/MenuScreenManager.h"
#include "qmgamewrapper/settings/GameConfig.h"

namespace qmgamewrapper {
namespace {

using platform::colourOf;
using platform::numberOf;
using platform::textOf;

constexpr double DEFAULT_FONT_SIZE = 10;
constexpr std::uint32_t DEFAULT_ROLLOVER_COLOUR = 0xFF0000;
constexpr double DEFAULT_SHADOW_STRENGTH = 2;

/// `shadow` with whatever `element` says instead.
platform::DropShadow overridden(platform::DropShadow shadow, pugi::xml_node element) {
    constexpr double MAX_BLUR = 255;
    constexpr double MAX_QUALITY = 15;
    // An absent attribute keeps the value of `on`; a present one switches the flag on only if it
    // reads exactly "true".
    const auto flag = [&](const char* name, bool on) { return textOf(element, name, on ? "true" : "") == "true"; };
    shadow.colour = {colourOf(element, "color", shadow.colour.rgb), numberOf(element, "alpha", shadow.colour.alpha)};
    shadow.angleDegrees = numberOf(element, "angle", shadow.angleDegrees);
    shadow.distance = numberOf(element, "distance", shadow.distance);
    // Out-of-range numbers are pulled to the nearest bound: a `blurX` of 400 becomes 255, and -3
    // becomes 0.
    shadow.blurX = std::clamp(numberOf(element, "blurX", shadow.blurX), 0.0, MAX_BLUR);
    shadow.blurY = std::clamp(numberOf(element, "blurY", shadow.blurY), 0.0, MAX_BLUR);
    // Clamped before the cast, since converting a double that does not fit an int is undefined. A
    // quality of 2.7 is cut to 2.
    shadow.quality = static_cast<int>(std::clamp(numberOf(element, "quality", shadow.quality), 0.0, MAX_QUALITY));
    shadow.strength = numberOf(element, "strength", shadow.strength);
    shadow.inner = flag("inner", shadow.inner);
    shadow.knockout = flag("knockout", shadow.knockout);
    return shadow;
}

enum class Variant { Plain, Rollover };

std::vector<platform::DropShadow> readShadows(pugi::xml_node item, Variant variant) {
    std::vector<platform::DropShadow> shadows;
    for (const auto filter : item.children("filter")) {
        if (textOf(filter, "type") == "dropShadow") {
            const auto plain = overridden({.strength = DEFAULT_SHADOW_STRENGTH}, filter);
            // The rollover starts from the plain shadow, so it need only name what differs: with
            // distance 4 and blurX 6 in the filter and distance 8 in its `rollover`, the result is
            // distance 8 and blurX 6. Without a `rollover` child the node is null, has no
            // attributes, and the plain shadow stays.
            shadows.push_back(variant == Variant::Plain ? plain : overridden(plain, filter.child("rollover")));
        }
    }
    return shadows;
}

core::Size sizeOf(pugi::xml_node item) {
    return {numberOf(item, "width"), numberOf(item, "height")};
}

}  // namespace

// An unknown medium adds no child, but scale, shadows and alpha are still applied.
MenuItemBase::MenuItemBase(const MenuServices& services, pugi::xml_node element) {
    const auto medium = textOf(element, "medium");
    if (medium == "text") {
        createText(services, element);
    } else if (medium == "bitmap") {
        add<platform::Picture>(services.assets.getBitmapData(textOf(element, "source")));
    } else if (medium == "rect") {
        // Fully transparent: the item takes up its width and height without a visible fill.
        add<platform::Shape>(core::Rect::ofSize(sizeOf(element)), platform::Colour{.alpha = 0});
    } else if (medium == "rectFilled") {
        add<platform::Shape>(core::Rect::ofSize(sizeOf(element)), platform::Colour{colourOf(element, "color")});
    }
    setScale({numberOf(element, "scaleX", 1), numberOf(element, "scaleY", 1)});
    // `CustomButton` reads these back through `shadows()` as its plain look, so they must be set
    // by the time this constructor ends.
    setShadows(readShadows(element, Variant::Plain));
    setAlpha(numberOf(element, "alpha", 1));
}

void MenuItemBase::createText(const MenuServices& services, pugi::xml_node element) {
    // The typeface is the same whether or not "embedFont" asks for the system's copy of it.
    const platform::TextFormat format{.font = std::string(platform::HOST_FONT),
                                      .size = numberOf(element, "fontsize", DEFAULT_FONT_SIZE),
                                      .colour = colourOf(element, "color"),
                                      .bold = textOf(element, "bold") == "true",
                                      .align = platform::textAlignNamed(textOf(element, "align")),
                                      .leading = numberOf(element, "leading")};
    // The configured texts are put in first, so a backslash followed by "n" within them becomes a
    // line break too.
    const auto text = services.config.replaceText(std::string(textOf(element, "text", "default text")));
    // The raw pointer is good for as long as this container keeps the field as its child.
    _textField = add<platform::TextField>(services.fonts, format, core::replaceAll(text, "\\n", "\n")).get();

    pointerChildren = textOf(element, "selectable") == "true";
    _textField->mode = pointerChildren ? platform::TextField::Mode::Selectable : platform::TextField::Mode::Label;
    // Wrapping and size have to be set before `textSize` is asked, because the width decides how
    // many lines there are. An item 40 high with text 24 high puts the field at (40 - 24) / 2 - 1
    // = 7; text taller than the item gives a negative y.
    _textField->setWordWrap(true);
    _textField->setSize(sizeOf(element));
    _textField->setPosition({0, (sizeOf(element).height - _textField->textSize().height) / 2 - 1});
}

CustomButton::CustomButton(const MenuServices& services, pugi::xml_node element, std::string overlayName)
    : MenuItemBase(services, element),
      _services(services),
      _overlayName(std::move(overlayName)),
      _action(textOf(element, "action", "undefined")),
      _plain{colourOf(element, "color"), shadows()},
      _rollover{colourOf(element, "rollover", DEFAULT_ROLLOVER_COLOUR), readShadows(element, Variant::Rollover)} {
    handCursor = true;
    // The listeners capture `this` and refer to the two looks. `_listeners` is the last member, so
    // it is destroyed before them.
    _listeners += pointerOver.connect([this] { wear(_rollover); });
    _listeners += pointerOut.connect([this] { wear(_plain); });
    _listeners += pointerUp.connect([this](platform::PointerEvent& event) {
        event.stopped = true;
        runAction();
    });
}

// Changes just the colour within the current format, and only for a text; pictures and rectangles
// change their shadows alone.
void CustomButton::wear(const Look& look) {
    if (auto* field = textField()) {
        auto format = field->format();
        format.colour = look.textColour;
        field->setFormat(std::move(format));
    }
    setShadows(look.shadows);
}

void CustomButton::runAction() const {
    constexpr auto SHOW_MENU = MenuScreenManager::SHOW_MENU;
    // Needs a name: a temporary would be released before the first action runs.
    const auto list = _services.actions.holdList();
    for (const auto& part : core::split(_action, ';')) {
        // Replacement comes after the split, so a semicolon in a replaced text does not start
        // another action.
        const auto action = _services.config.replaceText(part);
        // Turns the general verb into the one that this overlay's `MenuScreenManager` registered:
        // for an overlay named "promo", "showMenu" becomes "showMenupromo".
        _services.actions.doAction(core::replaceFirst(action, SHOW_MENU, std::string(SHOW_MENU) + _overlayName));
    }
}

MenuItem::MenuItem(const MenuServices& services, pugi::xml_node element, const std::string& overlayName) {
    if (textOf(element, "type") == "static") {
        add<MenuItemBase>(services, element);
    } else if (textOf(element, "type") == "button") {
        add<CustomButton>(services, element, overlayName);
    }
    setPosition({numberOf(element, "x"), numberOf(element, "y")});
    // The two flags treat odd values differently: "yes" hides the item here, while `mouseEnabled`
    // is switched off by "false" alone.
    setVisible(textOf(element, "visible", "true") == "true");
    name = textOf(element, "name");
    pointerEnabled = textOf(element, "mouseEnabled") != "false";
}

}  // namespace qmgamewrapper
