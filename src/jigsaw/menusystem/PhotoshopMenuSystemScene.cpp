/*
 * Turns a named layout into items, scripts and quads of one batch, and keeps the atlas's texture
 * matched to what they need. `showMenu` finds the layout, releases the page before it, lets
 * `layoutMenu` fill the new page, inserted layouts included, and builds the mesh. From then on
 * `update` steps the scripts, creates the queued ones, steps the items and builds the mesh again
 * if a quad was marked dirty. `enter` must come first, since it makes the batch, the layer and the
 * atlas that laying out a page uses.
 */
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// `field` chooses the string of the definition that is compared, so one search serves names,
// assets and groups. The pointers are borrowed from the page, in its order.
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
constexpr core::Rect WHOLE{0, 0, 1, 1};
/// Texels beyond a part that filtering reads.
constexpr double FILTER_REACH = 2;

}  // namespace

PhotoshopMenuSystemScene::PhotoshopMenuSystemScene(const MenuSources& sources, std::string_view xml,
                                                   std::string_view rootMenu)
    : _sources(sources), _layouts(readLayouts(xml, sources.log)), _rootMenu(rootMenu) {}

void PhotoshopMenuSystemScene::enter() {
    zenth::ContextManager& context = getContextManager();
    _quadBatch = std::make_shared<zenth::SimpleQuadBatch>(context);
    _layer = std::make_shared<zenth::DisplayList>(
        zenth::RenderSettings{.blending = zenth::RenderSettingsBlending::ALPHA, .skipMatrices = true});

    _wholeAtlas = zenth::TextureAtlas(_sources.assets.requireText("menuAtlas.map"));
    _textureAtlas = _wholeAtlas;
    _atlasMaterial = std::make_shared<zenth::TexturedMaterial>(nullptr, context);
    _quadBatch->material = _atlasMaterial;
    // There is no texture yet, so this cannot return early and loads the whole picture. It must
    // precede `showMenu`, because `addAsset` divides by the size that is set here.
    fitAtlas(WHOLE);
    _layer->add(_quadBatch);
    addLayer(_layer);
    showMenu(_rootMenu);
}

// A page over the puzzle draws a few small parts, so there the texture soon keeps only the whole pixels that hold them.
// It samples them nearly as the whole picture would: the texture coordinates of its quads differ in their last bits,
// which may move a pixel of a part's rim by one step of its colour. A part that then shows from elsewhere brings the
// whole picture back.
void PhotoshopMenuSystemScene::fitAtlas(const core::Rect& area) {
    // A picture whose header does not tell its size is kept whole.
    const auto size = _sources.assets.imageSize(ATLAS_PICTURE);
    const core::Rect kept = size ? area.intersected(WHOLE) : WHOLE;
    // With a size of 1 by 1 the arithmetic below gives the pixels {0, 0, 1, 1}, which count as the
    // whole picture.
    const core::Size picture = size.value_or(core::Size{1, 1});
    // A texel's edge lies on a whole number, which arithmetic may miss by a hair.
    constexpr double HAIR = 1e-6;
    // Rounding goes outwards, so no texel is cut: on a picture 1000 wide, a range from 0.1234 to
    // 0.4561 becomes the pixels 123 to 457, a width of 334.
    const double left = std::floor(kept.x * picture.width + HAIR);
    const double top = std::floor(kept.y * picture.height + HAIR);
    const core::Rect pixels{left, top, std::ceil(kept.right() * picture.width - HAIR) - left,
                            std::ceil(kept.bottom() * picture.height - HAIR) - top};
    const bool whole = pixels == core::Rect::ofSize(picture);
    if (_atlasMaterial->texture && pixels == _atlasPixels) {
        return;
    }
    // Worked out from the rounded pixels and not from `area`, since the texture coordinates must
    // fit the texture as it is cut.
    const core::Rect held = whole ? WHOLE
                                  : core::Rect{pixels.x / picture.width, pixels.y / picture.height,
                                               pixels.width / picture.width, pixels.height / picture.height};
    // Every quad of the page moves onto the new texture, the faces that are hidden too.
    const auto move = [from = _atlasArea, to = held](double& u, double& v) {
        // Goes through fractions of the whole picture: from the whole to an area with x 0.25 and
        // width 0.5, a u of 0.25 becomes 0 and one of 0.75 becomes 1. It needs the old area, so
        // the quads move before `_atlasArea` is set.
        u = (from.x + u * from.width - to.x) / to.width;
        v = (from.y + v * from.height - to.y) / to.height;
    };
    for (const auto& quad : _pageQuads) {
        move(quad->uvTLX, quad->uvTLY);
        move(quad->uvTRX, quad->uvTRY);
        move(quad->uvBRX, quad->uvBRY);
        move(quad->uvBLX, quad->uvBLY);
    }
    _atlasPixels = pixels;
    _atlasArea = held;
    _textureAtlas = whole ? _wholeAtlas : _wholeAtlas.within(held);
    // The old texture goes before the new one is asked for, so that the two need not be held
    // together.
    if (const auto previous = std::exchange(_atlasMaterial->texture, nullptr)) {
        previous->dispose();
    }
    // The decoder has its own copies of `pixels` and `whole`, so whenever it runs, it cuts what
    // this call chose, even if the members have changed since. The assets are held by reference
    // and must outlive it.
    _atlasMaterial->texture = getContextManager().textureFromDecoder([&assets = _sources.assets, pixels, whole] {
        core::Image decoded = assets.requireImage(ATLAS_PICTURE);
        if (whole) {
            return decoded;
        }
        return core::cropped(decoded, static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                             static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    });
    setDirty();
}

// A page with a table drops a fitting that is still pending from the page before.
void PhotoshopMenuSystemScene::fitAtlasSoon() {
    if (_overPuzzle) {
        _fitting = _sources.loop.after(FITTING_DELAY, [this] { fitAtlasToPage(); });
    } else {
        _fitting.cancel();
    }
}

// What the page draws, or may draw: the hidden faces of its toggles and its hidden pictures come back without a layout.
void PhotoshopMenuSystemScene::fitAtlasToPage() {
    // Stays empty for a page without usable quads, and the texture is then left as it is.
    std::optional<core::Rect> drawn;
    for (const auto& quad : _pageQuads) {
        // Taking the extremes of all four corners holds for a mirrored or turned quad too.
        const double left = std::min({quad->uvTLX, quad->uvTRX, quad->uvBRX, quad->uvBLX});
        const double right = std::max({quad->uvTLX, quad->uvTRX, quad->uvBRX, quad->uvBLX});
        const double top = std::min({quad->uvTLY, quad->uvTRY, quad->uvBRY, quad->uvBLY});
        const double bottom = std::max({quad->uvTLY, quad->uvTRY, quad->uvBRY, quad->uvBLY});
        // One infinite or NaN coordinate makes the sum so as well, hence a single test covers all
        // four. Such a quad would spoil the united area.
        if (!std::isfinite(left + right + top + bottom)) {
            continue;
        }
        const core::Rect inWhole{_atlasArea.x + left * _atlasArea.width, _atlasArea.y + top * _atlasArea.height,
                                 (right - left) * _atlasArea.width, (bottom - top) * _atlasArea.height};
        drawn = drawn ? drawn->united(inWhole) : inWhole;
    }
    if (drawn) {
        const core::Size picture = _sources.assets.imageSize(ATLAS_PICTURE).value_or(core::Size{1, 1});
        // The margin is `FILTER_REACH` texels expressed in fractions: 0.002 on a picture 1000
        // wide. Without it, filtering at a part's rim would reach past the kept pixels.
        fitAtlas(drawn->inflated(FILTER_REACH / picture.width, FILTER_REACH / picture.height));
    }
}

// `_disposed` is set first, so that a script which calls `showMenu` while it is destroyed lays out
// nothing. The timer's callback holds `this` and must be cancelled. The page is released while the
// layer and the batch can still give up its entities and quads.
void PhotoshopMenuSystemScene::leave() {
    _disposed = true;
    _fitting.cancel();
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
    // Comes after the stages, so that whatever they changed is drawn in this same frame.
    if (_dirty) {
        rebuildMesh();
    }
}

bool PhotoshopMenuSystemScene::onBackButton() {
    if (_history.empty()) {
        return false;
    }
    // The name is moved into a string of its own, because `showMenu` takes only a view and the
    // entry is popped before the call. The page being left is not recorded: with a history of root
    // and options, going back shows options and leaves root.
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
    // Looked up before anything changes, since `name` may be a view of `_currentMenu` itself, as
    // it is on a rescale. From here on only the layout's own name is read.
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
    // Set before the page is laid out, because `addAsset` may call `fitAtlasSoon`, which reads it.
    _overPuzzle = !hasTable(*layout);
    layoutMenu(*layout);
    rebuildMesh();
    fitAtlasSoon();
}

core::Size PhotoshopMenuSystemScene::screenSize() const {
    const zenth::ZenthSettings& settings = getContextManager().settings();
    return {static_cast<double>(settings.resolutionWidth), static_cast<double>(settings.resolutionHeight)};
}

DesignCanvas PhotoshopMenuSystemScene::canvas() const {
    return DesignCanvas(_sources.vars.isLandscape());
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

// The part is described on the texture that is held now. After `fitAtlas` it must be asked for
// anew, as `addAsset` does.
const zenth::TextureAtlasPart* PhotoshopMenuSystemScene::getAssetDefinition(std::string_view name) const {
    return _textureAtlas.getTexture(name);
}

PhotoshopMenuSystemScene::Quad PhotoshopMenuSystemScene::addAsset(std::string_view name) {
    const zenth::TextureAtlasPart* part = getAssetDefinition(name);
    if (!part) {
        throw MissingAsset(name);
    }
    const double reachU = FILTER_REACH / _atlasPixels.width;
    const double reachV = FILTER_REACH / _atlasPixels.height;
    // A part must lie on the held texture together with its filter margin. If 500 pixels of width
    // are held, the margin is 0.004, and a part that starts at 0.002 brings the whole picture
    // back. Parts at the rim of the whole picture would fail this test too, so the whole is let
    // through first.
    if (_atlasArea != WHOLE &&
        !(part->uvL - reachU >= 0 && part->uvT - reachV >= 0 && part->uvR + reachU <= 1 && part->uvB + reachV <= 1)) {
        fitAtlas(WHOLE);
        // The timer starts afresh, so that the next fitting counts this part in.
        fitAtlasSoon();
        part = getAssetDefinition(name);
    }
    const core::Point corner = canvasPositionOf(*part);
    Quad quad = makeQuad(part, canvas().toFractions({corner.x, corner.y, part->nativeWidth, part->nativeHeight}));
    addQuad(quad);
    return quad;
}

// A quad that was removed may be added again, and it must still be listed only once: `fitAtlas`
// would otherwise move its texture coordinates twice.
void PhotoshopMenuSystemScene::addQuad(const Quad& quad) {
    if (std::ranges::find(_pageQuads, quad) == _pageQuads.end()) {
        _pageQuads.push_back(quad);
    }
    _quadBatch->addQuad(quad);
    setDirty();
}

// The quad stays in `_pageQuads`, so that its texture coordinates keep following the texture while
// it is hidden.
void PhotoshopMenuSystemScene::removeQuad(const Quad& quad) {
    _quadBatch->removeQuad(quad);
    setDirty();
}

// Listed as well as added, so that `releasePage` can take it off the layer if nobody has removed
// it by then.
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

// Looks at the layout's own assets and does not follow the layouts it inserts. An asset that the
// atlas lacks does not count.
bool PhotoshopMenuSystemScene::hasTable(const LayoutDefinition& layout) const {
    const DesignCanvas onScreen = canvas();
    return std::ranges::any_of(layout.assets, [&](const auto& definition) {
        const zenth::TextureAtlasPart* part = getAssetDefinition(definition->asset);
        return part && onScreen.isTable({canvasPositionOf(*part).x, canvasPositionOf(*part).y, part->nativeWidth,
                                         part->nativeHeight});
    });
}

// `nesting` is taken by value, so each branch knows only its own ancestors: a layout may be
// inserted twice side by side, but not within itself.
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
    // Queued after the scripts of the inserted layouts. Since the last queued is created first,
    // the outer layout's script is created before theirs.
    if (!layout.script.empty()) {
        addScript(layout.script);
    }
}

void PhotoshopMenuSystemScene::insertLayout(const std::string& name, const Nesting& nesting) {
    if (name == "emailSubmitter" && !_sources.api.config.showMoreGamesButtons) {
        return;
    }
    const LayoutDefinition* layout = findLayout(name);
    // If A inserts B and B inserts A, the chain is A, B and the second A is refused. An unknown
    // layout is null, which the chain never holds, so it passes both branches; `findLayout` has
    // logged it.
    if (std::ranges::count(nesting, layout) > 0) {
        _sources.log.error(fmt::format("The layout \"{}\" inserts itself", name));
    } else if (layout) {
        layoutMenu(*layout, nesting);
    }
}

bool PhotoshopMenuSystemScene::isLeftOut(const std::string& asset) const {
    // Asked before the configuration, so `menu-hide:quit_button` leaves that button out even where
    // quit buttons are allowed.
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
    // The page owns the item before it is shown, so a hidden one can be looked up too and is
    // disposed with the page.
    MenuItemBase& item = _page->addItem(std::move(made));
    if (startsVisible(definition.visible)) {
        item.show();
    }
}

// An empty expression shows the item, "false" hides it without a lookup, and any other text names
// a game variable that decides.
bool PhotoshopMenuSystemScene::startsVisible(const std::string& expression) const {
    if (expression.empty() || expression == "false") {
        return expression.empty();
    }
    const bool visible = _sources.vars.getBool(expression);
    _sources.log.trace(fmt::format("{} {}", visible ? "VISIBLE:" : "NOT VISIBLE:", expression));
    return visible;
}

void PhotoshopMenuSystemScene::releasePage() {
    // The fresh page is in place before the old one is cleared, so whatever a script adds while it
    // is destroyed does not land on the page being torn down. The exchanged pointer keeps the old
    // page alive until `clear` returns.
    std::exchange(_page, std::make_shared<MenuPage>())->clear();
    // The list is emptied first, so the loop runs over a copy that `removeEntity` cannot change.
    for (const auto& entity : std::exchange(_customEntities, {})) {
        _layer->removeChild(entity);
    }
    _quadBatch->clearQuads();
    _pageQuads.clear();
}

void PhotoshopMenuSystemScene::rebuildMesh() {
    _dirty = false;
    _quadBatch->createMesh();
}

// The origin is the middle of the screen: at 800 by 600, the point (400, 300) becomes (0, 0) and
// (800, 0) becomes (0.5, -0.5).
core::Point PhotoshopMenuSystemScene::toFractions(double x, double y) const {
    const core::Size screen = screenSize();
    return {x / screen.width - 0.5, y / screen.height - 0.5};
}

}  // namespace jigsaw
