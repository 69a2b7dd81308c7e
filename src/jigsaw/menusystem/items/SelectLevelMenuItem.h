#pragma once

#include <deque>
#include <memory>

#include "core/Handle.h"
#include "jigsaw/menusystem/HitAreas.h"
#include "jigsaw/menusystem/items/MenuItemBase.h"
#include "jigsaw/menusystem/items/ThumbnailGrid.h"
#include "zenth/primitives/SimpleQuadBatch.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {

/// The grid of pictures with their locks and badges, drawn over its page. It shows from the moment that it is made,
/// cannot be hidden, and reads the player's progress only then.
class SelectLevelMenuItem final : public MenuItemBase {
public:
    SelectLevelMenuItem(const SelectLevelItemDefinition& from, PhotoshopMenuSystemScene& scene,
                        const ItemSources& sources);

    void dispose() override { _selector->dispose(); }

private:
    [[nodiscard]] bool isLocked(int picture) const;
    void addThumbnail(int picture);
    void addBadges();

    ItemSources _sources;
    int _pictureCount;
    ThumbnailGrid _grid;
    zenth::TextureAtlas _thumbs;
    std::shared_ptr<zenth::SimpleQuadBatch> _selector;
    std::deque<SimpleHitArea> _thumbHitAreas;
    core::Handles _pressables;
};

}  // namespace jigsaw
