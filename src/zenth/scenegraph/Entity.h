#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zenth/gpu/Matrix.h"
#include "zenth/primitives/Geometry.h"

namespace zenth {

class Entity;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    /// Runs once a frame.
    virtual void update() {}

    /// The entity that the behaviour was added to.
    Entity* entity = nullptr;
};

/// Places one geometry in a layer.
class Entity {
public:
    explicit Entity(std::shared_ptr<Geometry> drawn = nullptr) : geometry(std::move(drawn)) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    [[nodiscard]] double scale() const { return scaleX; }
    void setScale(double factor) { scaleX = scaleY = factor; }
    /// Takes vertices about the origin, rotates them, scales them along the layer's axes and moves them into place.
    [[nodiscard]] const Matrix& transform() const;

    void addBehaviour(std::shared_ptr<Behaviour> behaviour);
    /// Drops the behaviours and disposes the geometry.
    void dispose();

    /// In layer units, y down.
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    /// The point of the geometry, measured from its centre, that stands at (x, y).
    double originX = 0;
    double originY = 0;
    /// In degrees, anticlockwise on the screen.
    double rotation = 0;
    std::string name = "Entity";
    /// May be null.
    std::shared_ptr<Geometry> geometry;

private:
    friend class DisplayList;

    using Placement = std::array<double, 7>;

    void update();
    void dropBehaviours();

    std::vector<std::shared_ptr<Behaviour>> _behaviours;
    mutable std::optional<Placement> _transformPlacement;
    mutable Matrix _transform;
};

}  // namespace zenth
