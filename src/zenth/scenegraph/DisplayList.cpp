/*
 * Keeps the entities of a layer in draw order and passes each frame's update on to them. Entities
 * are shared with callers, so one that is removed lives on while someone else holds it.
 */
#include "zenth/scenegraph/DisplayList.h"

#include "zenth/scenegraph/SharedList.h"

namespace zenth {

void DisplayList::addChild(std::shared_ptr<Entity> entity) {
    appendOnce(_entities, std::move(entity));
}

std::shared_ptr<Entity> DisplayList::add(std::shared_ptr<Geometry> geometry) {
    // An entity made here cannot be in the list yet, so no search is needed.
    return _entities.emplace_back(std::make_shared<Entity>(std::move(geometry)));
}

void DisplayList::removeChild(const std::shared_ptr<Entity>& entity) {
    remove(_entities, entity.get());
}

// The parameter is a copy of the pointer, which keeps the entity alive between its removal and its
// return at the end.
void DisplayList::bringToFront(std::shared_ptr<Entity> entity) {
    removeChild(entity);
    _entities.push_back(std::move(entity));
}

void DisplayList::disposeAll() {
    for (const auto& entity : _entities) {
        entity->dispose();
    }
    _entities.clear();
    renderSettings = {};
}

void DisplayList::update() {
    walk(_entities, [](Entity& entity) { entity.update(); });
}

}  // namespace zenth
