#pragma once

#include <memory>
#include <vector>

#include "zenth/scenegraph/Entity.h"
#include "zenth/scenegraph/RenderSettings.h"

namespace zenth {

/// A layer: entities in draw order, and how they are drawn.
class DisplayList {
public:
    using Entities = std::vector<std::shared_ptr<Entity>>;

    explicit DisplayList(RenderSettings settings = {}) : renderSettings(std::move(settings)) {}

    [[nodiscard]] const Entities& entities() const { return _entities; }

    /// An entity that is in the layer already keeps its place.
    void addChild(std::shared_ptr<Entity> entity);
    /// Appends a new entity that holds `geometry`.
    std::shared_ptr<Entity> add(std::shared_ptr<Geometry> geometry);
    void removeChild(const std::shared_ptr<Entity>& entity);
    void bringToFront(std::shared_ptr<Entity> entity);
    /// Disposes every entity and leaves the layer empty, with default settings.
    void disposeAll();

    RenderSettings renderSettings;

private:
    friend class ZenthScene;

    void update();

    Entities _entities;
};

}  // namespace zenth
