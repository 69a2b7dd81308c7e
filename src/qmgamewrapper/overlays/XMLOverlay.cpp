/*
 * Loads a named pack, checks its XML and pictures, and turns it into a panel on the stage that
 * comes and goes with the player's location. The constructor starts the load with lackOf as its
 * check; layOut then builds the background and the menus while the panel is still off the stage.
 * checkOverlay chooses between show and close, and a location that arrives too early is kept and
 * replayed by layOut. _root lives as long as the overlay, so hiding only detaches it and showing
 * again needs no second load.
 */
#include "qmgamewrapper/overlays/XMLOverlay.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/Log.h"
#include "core/Text.h"
#include "core/TextKind.h"
#include "platform/ImageCodec.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/io/Pack.h"
#include "platform/io/Xml.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/overlays/MenuScreenManager.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/GameConfig.h"
#include "qmgamewrapper/settings/HostStage.h"

namespace qmgamewrapper {
namespace {

using platform::numberOf;
using platform::textOf;

// Child index used when the config names no layerPosition: one above the stage's bottom child.
constexpr double ABOVE_THE_GAME = 1;

/// What an overlay's pack lacks of what the overlay needs: its description, with a configuration, and the pictures
/// that its items show, in the pack or one before it.
std::optional<std::string> lackOf(const platform::Pack& pack, const std::string& overlayName,
                                  const AssetLibrary& assets) {
    const auto name = overlayName + ".xml";
    const auto* file = pack.find(name);
    if (!file) {
        return fmt::format("it lacks {}, its overlay", name);
    }
    const auto [document, fault] = platform::readXml(core::asText(*file), core::texts::OVERLAY);
    if (!document || !document->document_element().child("config")) {
        return fmt::format("its {} cannot be read: {}", name, document ? "it has no config" : fault);
    }
    // Only bitmap items are checked. A picture in this pack is the one that counts and needs a
    // readable header; a name the pack lacks must already be known to the asset library.
    for (const auto& found : document->select_nodes("//item[@medium='bitmap']")) {
        const std::string_view source = textOf(found.node(), "source");
        const auto* picture = pack.find(source);
        if (picture ? !assets.images().readHeader(*picture) : !assets.hasPicture(source)) {
            return fmt::format("its {} shows {}, which is no picture of it or before it", name, source);
        }
    }
    return std::nullopt;
}

// Room is the area's length less the panel's, so an area 1000 wide and a panel 600 wide give 200
// for "center", 400 for the far edge and 0 for other words. A panel larger than the area gets a
// negative offset when centred or set to the far edge.
double alignedOffset(std::string_view align, std::string_view farEdge, double room) {
    return align == "center" ? room / 2 : align == farEdge ? room : 0;
}

// These are the overlays for which show respects an earlier closing by the user; others come back
// at their next listed location.
bool isNotificationToggle(std::string_view overlayName) {
    return overlayName == "notifyDynamic" || overlayName == "notifyHiddenObject";
}

}  // namespace

XMLOverlay::XMLOverlay(const OverlayServices& services, std::string overlayName)
    : _services(services), _overlayName(std::move(overlayName)), _root(std::make_shared<platform::Container>()) {
    _root->name = _overlayName;
    const auto packName = _overlayName + std::string(platform::Pack::EXTENSION);
    _services.debug.textDebug("Loading:" + packName);
    _loading = _services.assets.loadAssetSWF(
        packName, [this] { layOut(); }, [this] { reportFailure(); },
        [name = _overlayName, &assets = _services.assets](const platform::Pack& pack) {
            return lackOf(pack, name, assets);
        });
}

// The stage can still hold _root, so the panel has to be detached here or it would stay on screen
// without its overlay.
XMLOverlay::~XMLOverlay() {
    close();
}

void XMLOverlay::setAlign(std::string xAlign, std::string yAlign) {
    _xAlign = std::move(xAlign);
    _yAlign = std::move(yAlign);
}

// The location is stored before the check for menus, because layOut reads it once the pack is
// ready. A config without visibleOn matches no location, not even an empty one. At a location that
// is not listed, only an autoHide of exactly "false" leaves the panel as it is.
void XMLOverlay::checkOverlay(std::string_view location) {
    _currentGameLocation = std::string(location);
    if (!_menus) {
        return;
    }
    const auto visibleOn = core::split(textOf(_configData, "visibleOn"), ',');
    if (_configData.attribute("visibleOn") && std::ranges::count(visibleOn, *_currentGameLocation) > 0) {
        show();
    } else if (textOf(_configData, "autoHide") != "false") {
        close();
    }
}

void XMLOverlay::showMenu(const std::string& menuName) {
    if (_menus) {
        _menus->renderMenu(menuName);
    }
}

// Menus and config are kept, so show can attach the same _root again.
void XMLOverlay::close() {
    _fitting = {};
    _root->removeFromParent();
}

void XMLOverlay::closeByUser() {
    _closedByUser = true;
    close();
}

// Nothing is added to _root until the XML, its config and its extent have passed, so a refused
// overlay keeps _menus null and checkOverlay and showMenu go on doing nothing.
void XMLOverlay::layOut() {
    _services.debug.textDebug("OVERLAY - Assets Loaded:" + _overlayName);
    const auto file = _services.assets.getInstance(_overlayName + ".xml");
    auto xml = file ? platform::parseXml(core::asText(*file), core::texts::OVERLAY) : nullptr;
    const auto config = xml ? xml->document_element().child("config") : pugi::xml_node();
    if (!config) {
        return reportFailure();
    }
    const auto area = _services.stage.referenceSize();
    // An alignment given through setAlign wins over the config's, each axis by itself; this is the
    // only place that reads it, so a later setAlign has no effect.
    const core::Point place{
        alignedOffset(_xAlign ? *_xAlign : textOf(config, "alignX"), "right", area.width - numberOf(config, "width")),
        alignedOffset(_yAlign ? *_yAlign : textOf(config, "alignY"), "bottom",
                      area.height - numberOf(config, "height"))};
    const MenuServices menuServices{_services.fonts, _services.assets, _services.config, _services.actions,
                                    _services.log};
    // The reference area as seen from the menus: with the menus placed at (200, 100), its corner
    // lies at (-200, -100) in their coordinates.
    const core::Rect shown{-place.x, -place.y, area.width, area.height};
    if (const auto excess = MenuScreenManager::excessOf(menuServices, *xml, _overlayName, shown)) {
        _services.log.error(fmt::format("The overlay {} is refused: {}", _overlayName, *excess));
        return reportFailure();
    }
    // The node points into the document that _menus takes over below; moving the owning pointer
    // leaves the document where it is. It must be set before drawBackground, which reads it.
    _configData = config;
    drawBackground();
    _menus = _root->add<MenuScreenManager>(menuServices, std::move(xml), _overlayName);
    _menus->setPosition(place);
    // Replays the last location that came during loading. This has to follow the setting of
    // _menus, without which checkOverlay returns early.
    if (_currentGameLocation) {
        checkOverlay(*_currentGameLocation);
    }
}

void XMLOverlay::reportFailure() const {
    _services.debug.textDebug(_overlayName + " failed to load.");
}

// Covers the whole reference area, not just the panel, and is added before the menus so that it
// lies beneath them. Other types draw nothing.
void XMLOverlay::drawBackground() {
    const auto background = _configData.child("background");
    const auto type = textOf(background, "type");
    if (type == "black" || type == "white") {
        const platform::Colour colour{type == "white" ? 0xFFFFFFU : 0U, numberOf(background, "alpha")};
        _root->add<platform::Shape>(core::Rect::ofSize(_services.stage.referenceSize()), colour);
    }
}

// Reached only through checkOverlay, which has set the location that startMenu dereferences. It
// runs again at each listed location, so the start menu is rendered anew even if the panel is
// already up.
void XMLOverlay::show() {
    if (_closedByUser && isNotificationToggle(_overlayName)) {
        return;
    }
    const auto menu = startMenu();
    _services.debug.textDebug(_overlayName + " Showing Menu " + menu);
    showMenu(menu);

    // A negative layer is raised to 0, since converting a negative double to size_t is undefined.
    const double layer = std::max(numberOf(_configData, "layerPosition", ABOVE_THE_GAME), 0.0);
    _services.stage.stage().addChildAt(_root, static_cast<std::size_t>(layer));
    _fitting = _services.stage.keepScaled(_root);
    if (_services.stage.screensScaleThemselves()) {
        _services.debug.textDebug(fmt::format("Scaling Overlay. x:{}  y:{}", _root->scale().x, _root->scale().y));
    }
}

// A variable, if the config asks for one, decides between two menus; a build without a device
// object takes ifFalse. Otherwise the config attribute named after the location gives the menu,
// then defaultMenu, then "root": at location "shop", shop="offers" starts "offers".
std::string XMLOverlay::startMenu() const {
    const auto initialMenu = _configData.child("initialMenu");
    if (textOf(initialMenu, "type") == "determinedByVariable") {
        const auto key = _services.config.replaceText(std::string(textOf(initialMenu, "varName")));
        const bool isTrue = _services.deviceObject && _services.deviceObject->get(key) == core::Value("true");
        return std::string(textOf(initialMenu, isTrue ? "ifTrue" : "ifFalse"));
    }
    return std::string(textOf(_configData, _currentGameLocation->c_str(), textOf(_configData, "defaultMenu", "root")));
}

}  // namespace qmgamewrapper
