#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"
#include "jigsaw/menusystem/DesignCanvas.h"
#include "jigsaw/menusystem/LayoutDefinition.h"
#include "jigsaw/menusystem/MenuPage.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/primitives/SimpleQuadBatch.h"
#include "zenth/primitives/TextureAtlas.h"
#include "zenth/scenegraph/ZenthScene.h"

namespace qmgameapi {
class QMGameAPI;
}

namespace jigsaw {

class InstanceFactory;
class ScriptFactory;

/// What a menu scene lays its pages out with.
struct MenuSources {
    core::EventLoop& loop;
    const GameVars& vars;
    const AssetLibrary& assets;
    qmgameapi::QMGameAPI& api;
    const InstanceFactory& items;
    const ScriptFactory& scripts;
    const core::Log& log;
};

/// Shows the pages of a menu layout, one at a time, as quads of one batch in screen fractions. It is entered once.
class PhotoshopMenuSystemScene final : public zenth::ZenthScene {
public:
    using Quad = std::shared_ptr<zenth::SimpleQuad>;

    static constexpr std::string_view ROOT_MENU = "root";
    /// How long a page over the puzzle shows before the atlas's texture keeps only what the page draws.
    static constexpr core::Duration FITTING_DELAY = std::chrono::seconds(1);

    PhotoshopMenuSystemScene(const MenuSources& sources, std::string_view xml, std::string_view rootMenu = ROOT_MENU);

    void enter() override;
    void leave() override;
    void update() override;
    void handleRescale() override { showMenu(_currentMenu, true, false); }
    /// Returns to the page before this one, if there is any.
    bool onBackButton() override;
    void onMouseDown(double x, double y) override { onTouchDown(0, x, y); }
    void onMouseUp(double x, double y) override { onTouchUp(0, x, y); }
    void onTouchDown(int id, double x, double y) override;
    void onTouchUp(int id, double x, double y) override;
    void onPointerCancel(int id, double x, double y) override;

    /// Without `clear` the page is laid over the current one. An unknown name is logged and changes nothing.
    void showMenu(std::string_view name, bool clear = true, bool useHistory = true);
    void clearHistory() { _history.clear(); }
    [[nodiscard]] const std::string& currentMenu() const { return _currentMenu; }
    /// True once the scene has left.
    [[nodiscard]] bool disposed() const { return _disposed; }

    // For items and scripts. What they add lasts until the page is cleared.

    [[nodiscard]] zenth::ContextManager& getContextManager() const { return *_contextManager; }
    /// In stage pixels.
    [[nodiscard]] core::Size screenSize() const;
    /// The canvas of the orientation, stretched over the screen.
    [[nodiscard]] DesignCanvas canvas() const;
    [[nodiscard]] const zenth::TextureAtlas& atlas() const { return _textureAtlas; }
    [[nodiscard]] const zenth::SimpleQuadBatch& uiBatch() const { return *_quadBatch; }

    /// The first such item, or null.
    [[nodiscard]] MenuItemBase* getItemByName(std::string_view name) const;
    [[nodiscard]] MenuItemBase* getItemByAsset(std::string_view asset) const;
    [[nodiscard]] std::vector<MenuItemBase*> getItemsByGroup(std::string_view group) const;
    /// Null for a part that the atlas lacks.
    [[nodiscard]] const zenth::TextureAtlasPart* getAssetDefinition(std::string_view name) const;

    /// Adds a quad that shows a part of the atlas in its place on the canvas. Throws `MissingAsset`.
    Quad addAsset(std::string_view name);
    void addQuad(const Quad& quad);
    void removeQuad(const Quad& quad);
    /// A quad has changed: the mesh is built again at the end of the next update.
    void setDirty() { _dirty = true; }
    /// These register with the page that is shown, until the handle is cancelled or the page is cleared.
    [[nodiscard]] core::Handle addHitArea(SimpleHitArea& area) { return _page->hitAreas.add(area); }
    [[nodiscard]] core::Handle registerStepCallback(MenuItemBase& item) { return _page->addSteppingItem(item); }
    /// The entity is drawn over the page's pictures.
    void addEntity(const std::shared_ptr<zenth::Entity>& entity);
    void removeEntity(const std::shared_ptr<zenth::Entity>& entity);
    void addScript(std::string_view name);
    void clearMenu();

private:
    /// The pages that are being laid out, the outermost first.
    using Nesting = std::vector<const LayoutDefinition*>;

    [[nodiscard]] const LayoutDefinition* findLayout(std::string_view name) const;
    [[nodiscard]] bool hasTable(const LayoutDefinition& layout) const;
    void layoutMenu(const LayoutDefinition& layout, Nesting nesting = {});
    void insertLayout(const std::string& name, const Nesting& nesting);
    [[nodiscard]] bool isLeftOut(const std::string& asset) const;
    void addItem(const ItemDefinition& definition);
    [[nodiscard]] bool startsVisible(const std::string& expression) const;
    void releasePage();
    /// Keeps `area` of the atlas's picture, in fractions of the whole, in its texture.
    void fitAtlas(const core::Rect& area);
    /// On a page over the puzzle, after `FITTING_DELAY`: keeps what the page draws.
    void fitAtlasSoon();
    void fitAtlasToPage();
    void rebuildMesh();
    [[nodiscard]] core::Point toFractions(double x, double y) const;
    /// A share in the page, for a call during which it may be cleared.
    [[nodiscard]] std::shared_ptr<MenuPage> holdPage() const { return _page; }

    MenuSources _sources;
    Layouts _layouts;
    std::string _rootMenu;
    std::string _currentMenu;
    std::vector<std::string> _history;

    /// As the map gives it, and on the texture that is held, which may be only part of the picture.
    zenth::TextureAtlas _wholeAtlas;
    zenth::TextureAtlas _textureAtlas;
    std::shared_ptr<zenth::DisplayList> _layer;
    std::shared_ptr<zenth::SimpleQuadBatch> _quadBatch;
    std::shared_ptr<zenth::TexturedMaterial> _atlasMaterial;
    /// What of the atlas's picture the texture holds, in its pixels and in fractions of it.
    core::Rect _atlasPixels;
    core::Rect _atlasArea{0, 0, 1, 1};
    core::Timer _fitting;
    std::vector<std::shared_ptr<zenth::Entity>> _customEntities;
    std::shared_ptr<MenuPage> _page = std::make_shared<MenuPage>();
    /// Every quad that the page has made from the atlas, shown or hidden.
    std::vector<Quad> _pageQuads;
    /// The page has no table: it lies over the puzzle.
    bool _overPuzzle = false;
    bool _dirty = false;
    bool _disposed = false;
};

}  // namespace jigsaw
