#include "qmgamewrapper/overlays/MenuScreenManager.h"

#include <fmt/core.h>

#include "core/Log.h"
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

void MenuScreenManager::renderMenu(const std::string& menuName) {
    if (_chainLength > MAX_CHAINED_MENUS) {
        _services.log.error(fmt::format("The enter actions of the overlay {} keep drawing menus; {} is not drawn",
                                        _overlayName, menuName));
        return;
    }
    const auto endOfChain = _chainLength++ == 0 ? core::Handle::onCancel([this] { _chainLength = 0; }) : core::Handle();
    draw(_xml->document_element().find_child_by_attribute("menu", "id", menuName.c_str()));
}

void MenuScreenManager::draw(pugi::xml_node menu) {
    removeChildren();
    add<MenuScreen>(_services, menu, _overlayName);
    const auto list = _services.actions.holdList();
    for (const auto enterAction : menu.children("enterAction")) {
        _services.actions.doAction(platform::textOf(enterAction, "action"));
    }
}

}  // namespace qmgamewrapper
