#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Container.h"
#include "qmgamewrapper/overlays/MenuServices.h"

namespace qmgamewrapper {

/// Draws one `item` element of an overlay: a text, a picture or a rectangle. It keeps nothing of the element.
class MenuItemBase : public platform::Container {
public:
    MenuItemBase(const MenuServices& services, pugi::xml_node element);

protected:
    /// Null unless the item is a text.
    [[nodiscard]] platform::TextField* textField() const { return _textField; }

private:
    void createText(const MenuServices& services, pugi::xml_node element);

    platform::TextField* _textField = nullptr;
};

/// An item that has a second look under the pointer, and runs its action when the pointer is released on it.
class CustomButton final : public MenuItemBase {
public:
    CustomButton(const MenuServices& services, pugi::xml_node element, std::string overlayName);

private:
    struct Look {
        std::uint32_t textColour = 0;
        std::vector<platform::DropShadow> shadows;
    };

    void wear(const Look& look);
    void runAction() const;

    MenuServices _services;
    std::string _overlayName;
    std::string _action;
    Look _plain;
    Look _rollover;
    core::Handles _listeners;
};

/// Places one item in its menu. An item of an unknown type leaves it empty.
class MenuItem final : public platform::Container {
public:
    MenuItem(const MenuServices& services, pugi::xml_node element, const std::string& overlayName);
};

}  // namespace qmgamewrapper
