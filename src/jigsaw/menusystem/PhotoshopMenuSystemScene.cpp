#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/core.h>

#include "core/Image.h"
#include "jigsaw/menusystem/DesignCanvas.h"
#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/factories/ItemFactories.h"
#include "jigsaw/menusystem/factories/ScriptFactory.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "qmgameapi/QMGameAPI.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/TexturedMaterial.h"

namespace jigsaw {
namespace {

std::vector<MenuItemBase*> itemsWith(const MenuPage& page, std::string ItemDefinition::* field,
                                     std::string_view value) {
    std::vector<MenuItemBase*> found;
    for (const auto& item : page.items()) {
        if (item->definition.*field == value) {
            found.push_back(item.get());
        }
    }
    return found;
}

MenuItemBase* firstOf(const std::vector<MenuItemBase*>& items) {
    return items.empty() ? nullptr : items.front();
}

constexpr std::string_view ATLAS_PICTURE = "menuAtlas.png";

}  // namespace

PhotoshopMenuSystemScene::PhotoshopMenuSystemScene(const MenuSources& sources, std::string_view xml,
                                                   std::string_view rootMenu)
    : _sources(sources), _layouts(readLayouts(xml, sources.log)), _rootMenu(rootMenu) {}

void PhotoshopMenuSystemScene::enter() {
    zenth::ContextManager& context = getContextManager();
    _quadBatch = std::make_shared<zenth::SimpleQuadBatch>(context);
    _layer = std::make_shared<zenth::DisplayList>(
        zenth::RenderSettings{.blending = zenth::RenderSettingsBlending::ALPHA, .skipMatrices = true});

    _textureAtlas = zenth::TextureAtlas(_sources.assets.requireText("menuAtlas.map"));
    _atlasMaterial = std::make_shared<zenth::TexturedMaterial>(nullptr, context);
    _quadBatch->material = _atlasMaterial;
    fitAtlasToScreen();
    _layer->add(_quadBatch);
    addLayer(_layer);
    showMenu(_rootMenu);
}

void PhotoshopMenuSystemScene::handleRescale() {
    fitAtlasToScreen();
    showMenu(_currentMenu, true, false);
}

// The pages never draw the atlas larger than the table, so it is decoded no larger than the table shows it: each
// screen pixel then takes in every texel that falls in it, and a small screen holds a small atlas. Scales are rounded
// up to an eighth, so that a slight resize decodes nothing again.
void PhotoshopMenuSystemScene::fitAtlasToScreen() {
    constexpr double STEPS = 8;
    const double scale = std::ceil(canvas().tableScale() * STEPS) / STEPS;
    const core::Size mapSize = _textureAtlas.size();
    // A map without its size, or a picture without a header that tells its own, is decoded whole.
    const core::Size whole =
        _sources.assets.imageSize(ATLAS_PICTURE).value_or(core::Size{core::Image::MAX_SIDE, core::Image::MAX_SIDE});
    const core::Size wanted = std::isfinite(mapSize.width * mapSize.height)
                                  ? core::Size{std::min(whole.width, std::ceil(mapSize.width * scale)),
                                               std::min(whole.height, std::ceil(mapSize.height * scale))}
                                  : whole;
    if (_atlasMaterial->texture && wanted == _atlasDecoded) {
        return;
    }
    _atlasDecoded = wanted;
    if (const auto previous = std::exchange(_atlasMaterial->texture, nullptr)) {
        previous->dispose();
    }
    _atlasMaterial->texture = getContextManager().textureFromDecoder(
        [&assets = _sources.assets, width = static_cast<int>(wanted.width), height = static_cast<int>(wanted.height)] {
            return core::shrunk(assets.requireImage(ATLAS_PICTURE), width, height);
        });
}

void PhotoshopMenuSystemScene::leave() {
    _disposed = true;
    releasePage();
    _layer->disposeAll();
    _textureAtlas.dispose();
    _history.clear();
    _currentMenu.clear();
    _dirty = false;
}

void PhotoshopMenuSystemScene::update() {
    ZenthScene::update();
    // Each stage asks for the page anew, so that one that a script's step shows is complete in this same frame.
    holdPage()->stepScripts();
    holdPage()->createQueuedScripts(*this, _sources.log);
    holdPage()->stepItems();
    if (_dirty) {
        rebuildMesh();
    }
}

bool PhotoshopMenuSystemScene::onBackButton() {
    if (_history.empty()) {
        return false;
    }
    const std::string previous = std::move(_history.back());
    _history.pop_back();
    showMenu(previous, true, false);
    return true;
}

void PhotoshopMenuSystemScene::onTouchDown(int /*id*/, double x, double y) {
    holdPage()->hitAreas.press(toFractions(x, y));
}

void PhotoshopMenuSystemScene::onTouchUp(int /*id*/, double x, double y) {
    holdPage()->hitAreas.release(toFractions(x, y));
}

void PhotoshopMenuSystemScene::onPointerCancel(int /*id*/, double /*x*/, double /*y*/) {
    holdPage()->hitAreas.cancel();
}

void PhotoshopMenuSystemScene::showMenu(std::string_view name, bool clear, bool useHistory) {
    const LayoutDefinition* layout = findLayout(name);
    if (!layout || _disposed) {
        return;
    }
    if (clear) {
        if (useHistory && !_currentMenu.empty()) {
            _history.push_back(_currentMenu);
        }
        clearMenu();
    }
    _currentMenu = layout->name;
    _canvasPlace = hasTable(*layout) ? DesignCanvas::Place::Middle : DesignCanvas::Place::TopRight;
    layoutMenu(*layout);
    rebuildMesh();
}

core::Size PhotoshopMenuSystemScene::screenSize() const {
    const zenth::ZenthSettings& settings = getContextManager().settings();
    return {static_cast<double>(settings.resolutionWidth), static_cast<double>(settings.resolutionHeight)};
}

DesignCanvas PhotoshopMenuSystemScene::canvas() const {
    return {_sources.vars.isLandscape(), screenSize(), _canvasPlace};
}

MenuItemBase* PhotoshopMenuSystemScene::getItemByName(std::string_view name) const {
    return firstOf(itemsWith(*_page, &ItemDefinition::name, name));
}

MenuItemBase* PhotoshopMenuSystemScene::getItemByAsset(std::string_view asset) const {
    return firstOf(itemsWith(*_page, &ItemDefinition::asset, asset));
}

std::vector<MenuItemBase*> PhotoshopMenuSystemScene::getItemsByGroup(std::string_view group) const {
    return itemsWith(*_page, &ItemDefinition::group, group);
}

const zenth::TextureAtlasPart* PhotoshopMenuSystemScene::getAssetDefinition(std::string_view name) const {
    return _textureAtlas.getTexture(name);
}

PhotoshopMenuSystemScene::Quad PhotoshopMenuSystemScene::addAsset(std::string_view name) {
    const zenth::TextureAtlasPart* part = getAssetDefinition(name);
    if (!part) {
        throw MissingAsset(name);
    }
    const core::Point corner = canvasPositionOf(*part);
    const core::Rect place{corner.x, corner.y, part->nativeWidth, part->nativeHeight};
    const DesignCanvas onScreen = canvas();
    Quad quad = makeQuad(part, onScreen.isTable(place) ? onScreen.tableFractions() : onScreen.toFractions(place));
    addQuad(quad);
    return quad;
}

void PhotoshopMenuSystemScene::addQuad(const Quad& quad) {
    _quadBatch->addQuad(quad);
    setDirty();
}

void PhotoshopMenuSystemScene::removeQuad(const Quad& quad) {
    _quadBatch->removeQuad(quad);
    setDirty();
}

void PhotoshopMenuSystemScene::addEntity(const std::shared_ptr<zenth::Entity>& entity) {
    _customEntities.push_back(entity);
    _layer->addChild(entity);
}

void PhotoshopMenuSystemScene::removeEntity(const std::shared_ptr<zenth::Entity>& entity) {
    _layer->removeChild(entity);
    std::erase(_customEntities, entity);
}

void PhotoshopMenuSystemScene::addScript(std::string_view name) {
    _page->queueScript(_sources.scripts.createScript(name));
}

void PhotoshopMenuSystemScene::clearMenu() {
    releasePage();
    setDirty();
    qmgameapi::tryCommand([this] { _sources.api.removeAd(); });
}

const LayoutDefinition* PhotoshopMenuSystemScene::findLayout(std::string_view name) const {
    const auto found = _layouts.find(name);
    if (found == _layouts.end()) {
        _sources.log.error(fmt::format("There is no menu \"{}\"", name));
        return nullptr;
    }
    return &found->second;
}

bool PhotoshopMenuSystemScene::hasTable(const LayoutDefinition& layout) const {
    const DesignCanvas onScreen = canvas();
    return std::ranges::any_of(layout.assets, [&](const auto& definition) {
        const zenth::TextureAtlasPart* part = getAssetDefinition(definition->asset);
        return part && onScreen.isTable({canvasPositionOf(*part).x, canvasPositionOf(*part).y, part->nativeWidth,
                                         part->nativeHeight});
    });
}

void PhotoshopMenuSystemScene::layoutMenu(const LayoutDefinition& layout, Nesting nesting) {
    nesting.push_back(&layout);
    for (const auto& definition : layout.assets) {
        _sources.log.trace(fmt::format("Trying {}", definition->asset));
        if (dynamic_cast<const LayoutItemDefinition*>(definition.get())) {
            insertLayout(definition->name, nesting);
        } else if (!isLeftOut(definition->asset)) {
            addItem(*definition);
        }
    }
    if (!layout.script.empty()) {
        addScript(layout.script);
    }
}

void PhotoshopMenuSystemScene::insertLayout(const std::string& name, const Nesting& nesting) {
    if (name == "emailSubmitter" && !_sources.api.config.showMoreGamesButtons) {
        return;
    }
    const LayoutDefinition* layout = findLayout(name);
    if (std::ranges::count(nesting, layout) > 0) {
        _sources.log.error(fmt::format("The layout \"{}\" inserts itself", name));
    } else if (layout) {
        layoutMenu(*layout, nesting);
    }
}

bool PhotoshopMenuSystemScene::isLeftOut(const std::string& asset) const {
    if (_sources.vars.getBool("menu-hide:" + asset)) {
        _sources.log.trace(fmt::format("Menu-hide is set for {}", asset));
        return true;
    }
    if (asset == "more_games_button" || asset == "tarnwick_button") {
        return !_sources.api.config.showMoreGamesButtons;
    }
    if (asset == "quit_button") {
        return !_sources.api.config.showQuitButtons;
    }
    return asset == "free_overlay";
}

void PhotoshopMenuSystemScene::addItem(const ItemDefinition& definition) {
    auto made = _sources.items.createInstance(definition, *this);
    if (!made) {
        _sources.log.error(fmt::format("[ERROR] Failed to create item from {}", definition.name));
        return;
    }
    MenuItemBase& item = _page->addItem(std::move(made));
    if (startsVisible(definition.visible)) {
        item.show();
    }
}

bool PhotoshopMenuSystemScene::startsVisible(const std::string& expression) const {
    if (expression.empty() || expression == "false") {
        return expression.empty();
    }
    const bool visible = _sources.vars.getBool(expression);
    _sources.log.trace(fmt::format("{} {}", visible ? "VISIBLE:" : "NOT VISIBLE:", expression));
    return visible;
}

void PhotoshopMenuSystemScene::releasePage() {
    std::exchange(_page, std::make_shared<MenuPage>())->clear();
    for (const auto& entity : std::exchange(_customEntities, {})) {
        _layer->removeChild(entity);
    }
    _quadBatch->clearQuads();
}

void PhotoshopMenuSystemScene::rebuildMesh() {
    _dirty = false;
    _quadBatch->createMesh();
}

core::Point PhotoshopMenuSystemScene::toFractions(double x, double y) const {
    const core::Size screen = screenSize();
    return {x / screen.width - 0.5, y / screen.height - 0.5};
}

}  // namespace jigsaw
