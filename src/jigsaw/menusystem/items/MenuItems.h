#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "core/Handle.h"
#include "jigsaw/menusystem/HitAreas.h"
#include "jigsaw/menusystem/items/MenuItemBase.h"
#include "zenth/primitives/SimpleQuad.h"

namespace jigsaw {

/// A picture. Shown again after hiding, it lies over all that was shown before.
class StaticMenuItem : public MenuItemBase {
public:
    StaticMenuItem(const StaticItemDefinition& from, PhotoshopMenuSystemScene& scene, const ItemSources& /*sources*/)
        : MenuItemBase(from, scene) {}

    void show() override;
    void hide() override;
    /// In screen fractions; empty before the first `show`.
    [[nodiscard]] core::Rect getBounds() const;

protected:
    virtual void create();

    std::shared_ptr<zenth::SimpleQuad> _assetQuad;
};

class ButtonMenuItem final : public StaticMenuItem {
public:
    ButtonMenuItem(const ButtonItemDefinition& from, PhotoshopMenuSystemScene& scene, const ItemSources& sources);

    void show() override;
    void hide() override;

    /// Runs the definition's action, until a script replaces it. May be empty.
    std::function<void()> onHit;

private:
    void create() override;
    void doOnHit() const;

    SimpleHitArea _hitArea;
    core::Handle _pressable;
};

/// Follows the number under its key, from 0 to 1, by squeezing its whole picture towards the left edge.
class ProgressBarMenuItem final : public StaticMenuItem {
public:
    ProgressBarMenuItem(const ProgressBarItemDefinition& from, PhotoshopMenuSystemScene& scene,
                        const ItemSources& sources);

    void step() override;
    /// NaN changes nothing.
    void setProgress(double progress);

private:
    void create() override;

    const GameVars& _vars;
    std::string _linkage;
    core::Rect _full;
    double _lastProgress = -1;
    core::Handle _stepping;
};

/// Two faces for the flag under its key, which it reads when it is first shown and after each tap.
class ToggleButtonMenuItem final : public MenuItemBase {
public:
    ToggleButtonMenuItem(const ToggleButtonItemDefinition& from, PhotoshopMenuSystemScene& scene,
                         const ItemSources& sources);

    void show() override;
    void hide() override;
    void dispose() override { _hidden = true; }
    /// Does nothing while the toggle is hidden.
    void setState(bool state);

private:
    void create();
    void onHit();

    const ToggleButtonItemDefinition& _toggle;
    const GameVars& _vars;
    DoAction _doAction;
    SimpleHitArea _hitArea;
    core::Handle _pressable;
    std::shared_ptr<zenth::SimpleQuad> _assetQuadOn;
    std::shared_ptr<zenth::SimpleQuad> _assetQuadOff;
    bool _state = true;
    bool _hidden = true;
};

}  // namespace jigsaw
