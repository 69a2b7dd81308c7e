#pragma once

#include <functional>
#include <string_view>

#include "jigsaw/menusystem/ItemDefinitions.h"

namespace jigsaw {

class AssetLibrary;
class AudioManager;
class GameVars;
class PhotoshopMenuSystemScene;

/// Runs an action string.
using DoAction = std::function<void(std::string_view action)>;

/// What items are made from, besides their definition and their scene.
struct ItemSources {
    const GameVars& vars;
    const AssetLibrary& assets;
    AudioManager& audio;
    DoAction doAction;
};

/// One thing on one showing of a page. Its definition and its scene outlive it.
class MenuItemBase {
public:
    MenuItemBase(const ItemDefinition& from, PhotoshopMenuSystemScene& scene) : definition(from), _menuSystem(scene) {}
    MenuItemBase(const MenuItemBase&) = delete;
    MenuItemBase& operator=(const MenuItemBase&) = delete;
    virtual ~MenuItemBase() = default;

    /// Nothing is drawn before the first `show`, which throws `MissingAsset` for a part that the atlas lacks.
    virtual void show() {}
    virtual void hide() {}
    /// Runs once a frame for an item that has registered for it.
    virtual void step() {}
    /// The page has been cleared. The item's own tap may still be on the call stack.
    virtual void dispose() {}

    const ItemDefinition& definition;

protected:
    PhotoshopMenuSystemScene& _menuSystem;
};

}  // namespace jigsaw
