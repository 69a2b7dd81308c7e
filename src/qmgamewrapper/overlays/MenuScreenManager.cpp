/*
 * Draws an overlay's menus from its XML and switches between them. The constructor registers a
 * verb made of `SHOW_MENU` and the overlay's name; its handler calls `renderMenu`, which finds the
 * menu and lets `draw` replace the screen and run the enter actions. Those may ask for further
 * menus, so `_chainLength` bounds the chain. `excessOf` measures menus without showing them.
 */
#include "qmgamewrapper/overlays/MenuScreenManager.h"

#include <iterator>

#include <fmt/core.h>

#include "core/Log.h"
#include "platform/display/PaintCost.h"
#include "platform/io/Xml.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/overlays/MenuItem.h"

namespace qmgamewrapper {

MenuScreen::MenuScreen(const MenuServices& services, pugi::xml_node menu, const std::string& overlayName) {
    for (const auto item : menu.children("item")) {
        add<MenuItem>(services, item, overlayName);
    }
}

MenuScreenManager::MenuScreenManager(const MenuServices& services, std::unique_ptr<pugi::xml_document> xml,
                                     std::string overlayName)
    : _services(services), _xml(std::move(xml)), _overlayName(std::move(overlayName)) {
    _showMenuAction = services.actions.registerAction(std::string(SHOW_MENU) + _overlayName, [this](const auto& ids) {
        if (!ids.empty()) {
            renderMenu(ids.front());
        }
    });
}

std::optional<std::string> MenuScreenManager::excessOf(const MenuServices& services, const pugi::xml_document& xml,
                                                       const std::string& overlayName, const core::Rect& shown) {
    for (const auto menu : xml.document_element().children("menu")) {
        const auto id = platform::textOf(menu, "id");
        const auto items = static_cast<std::size_t>(std::ranges::distance(menu.children("item")));
        // Counted before the menu is built, so one with too many items costs no drawing.
        if (items > MAX_MENU_ITEMS) {
            return fmt::format("its menu \"{}\" has {} items, more than the {} allowed", id, items, MAX_MENU_ITEMS);
        }
        const auto drawn = std::make_shared<MenuScreen>(services, menu, overlayName);
        if (const double cover = platform::paintedArea(*drawn, shown) / platform::areaOf(shown);
            !(cover <= MAX_MENU_COVER)) {
            return fmt::format("its menu \"{}\" paints {:.1f} times the stage, more than the {} allowed", id, cover,
                               MAX_MENU_COVER);
        }
    }
    return std::nullopt;
}

void MenuScreenManager::renderMenu(const std::string& menuName) {
    // The outermost call finds 0 and leaves 1; the 16th chained one finds 16 and still draws, the
    // 17th finds 17 and is refused.
    if (_chainLength > MAX_CHAINED_MENUS) {
        _services.log.error(fmt::format("The enter actions of the overlay {} keep drawing menus; {} is not drawn",
                                        _overlayName, menuName));
        return;
    }
    // Only the outermost call gets a handle that resets the count, so nested calls returning
    // earlier do not restart it.
    const auto endOfChain = _chainLength++ == 0 ? core::Handle::onCancel([this] { _chainLength = 0; }) : core::Handle();
    // An unknown name gives a null node, which clears the screen and draws an empty menu.
    draw(_xml->document_element().find_child_by_attribute("menu", "id", menuName.c_str()));
}

void MenuScreenManager::draw(pugi::xml_node menu) {
    removeChildren();
    add<MenuScreen>(_services, menu, _overlayName);
    const auto list = _services.actions.holdList();
    // Walks the nodes of `_xml`, not the drawn screen, so the loop can go on after an enter action
    // has replaced that screen.
    for (const auto enterAction : menu.children("enterAction")) {
        _services.actions.doAction(platform::textOf(enterAction, "action"));
    }
}

}  // namespace qmgamewrapper
