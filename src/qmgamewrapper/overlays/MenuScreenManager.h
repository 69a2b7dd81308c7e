#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/display/Container.h"
#include "qmgamewrapper/overlays/MenuServices.h"

namespace qmgamewrapper {

/// The items of one `menu` element; empty for a null element.
class MenuScreen final : public platform::Container {
public:
    MenuScreen(const MenuServices& services, pugi::xml_node menu, const std::string& overlayName);
};

/// Shows one menu of an overlay at a time, drawn afresh from the overlay's XML.
class MenuScreenManager final : public platform::Container {
public:
    /// Followed by an overlay's name, the verb that switches that overlay's menu.
    static constexpr std::string_view SHOW_MENU = "showMenu";
    /// How many menus the enter actions of one menu may draw, directly or through each other.
    static constexpr int MAX_CHAINED_MENUS = 16;
    /// The most items of one menu: four times the largest shipped menu (8), as a game page may have four times its
    /// largest.
    static constexpr std::size_t MAX_MENU_ITEMS = 32;
    /// The most that painting one menu may cover, in areas of the stage: each item's pixels once, and those of an item
    /// that is faded or shadowed once more for its layer and once for each shadow. The shipped menus cover less than
    /// one; four keep a whole repaint of the stage within a few frames.
    static constexpr double MAX_MENU_COVER = 4;

    /// Why the overlay's menus would cost more to draw than the bounds allow; nothing when they keep to them. `shown`
    /// is what the stage shows, in the menus' coordinates.
    static std::optional<std::string> excessOf(const MenuServices& services, const pugi::xml_document& xml,
                                               const std::string& overlayName, const core::Rect& shown);

    MenuScreenManager(const MenuServices& services, std::unique_ptr<pugi::xml_document> xml, std::string overlayName);

    /// Replaces the menu that is shown, and then runs the new one's enter actions.
    void renderMenu(const std::string& menuName);

private:
    void draw(pugi::xml_node menu);

    MenuServices _services;
    std::unique_ptr<pugi::xml_document> _xml;
    std::string _overlayName;
    /// The menus drawn since the outermost `renderMenu` began; 0 outside it.
    int _chainLength = 0;
    core::Connection _showMenuAction;
};

}  // namespace qmgamewrapper
