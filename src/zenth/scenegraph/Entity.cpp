/*
 * Places a geometry in its layer and runs the behaviours attached to it. Behaviours are shared but
 * point back with a raw pointer, so disposal and destruction both clear it.
 */
#include "zenth/scenegraph/Entity.h"

#include "zenth/scenegraph/SharedList.h"

namespace zenth {

Entity::~Entity() {
    dropBehaviours();
}

const Matrix& Entity::transform() const {
    const Placement placement{x, y, scaleX, scaleY, originX, originY, rotation};
    // The placement fields are public and change without notice, so the cached matrix is checked
    // against all seven values.
    if (placement != _transformPlacement) {
        _transformPlacement = placement;
        // The rightmost matrix acts first. Doubling and the negated y turn layer units into vertex
        // units: (10, 5) becomes (20, -10).
        _transform = Matrix::translation(2 * x, -2 * y) * Matrix::scaling(scaleX, scaleY) * Matrix::rotation(rotation) *
                     Matrix::translation(-2 * originX, 2 * originY);
    }
    return _transform;
}

void Entity::addBehaviour(std::shared_ptr<Behaviour> behaviour) {
    behaviour->entity = this;
    _behaviours.push_back(std::move(behaviour));
}

void Entity::dispose() {
    dropBehaviours();
    name.clear();
    if (geometry) {
        geometry->dispose();
    }
}

void Entity::update() {
    walk(_behaviours, [](Behaviour& behaviour) { behaviour.update(); });
}

void Entity::dropBehaviours() {
    for (const auto& behaviour : _behaviours) {
        // A behaviour that was later added to another entity points there and must keep that
        // pointer.
        if (behaviour->entity == this) {
            behaviour->entity = nullptr;
        }
    }
    _behaviours.clear();
}

}  // namespace zenth
