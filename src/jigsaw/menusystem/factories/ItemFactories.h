#pragma once

#include <memory>

#include "core/Log.h"
#include "jigsaw/menusystem/items/MenuItemBase.h"

namespace jigsaw {

class DefinitionFactory {
public:
    /// Null, with an error logged, for an element of no known kind.
    static std::unique_ptr<ItemDefinition> createDefinition(const pugi::xml_node& element, const core::Log& log);
};

class InstanceFactory {
public:
    explicit InstanceFactory(ItemSources sources) : _sources(std::move(sources)) {}

    /// Null for a definition that stands for no item, as a layout reference does.
    [[nodiscard]] std::unique_ptr<MenuItemBase> createInstance(const ItemDefinition& definition,
                                                               PhotoshopMenuSystemScene& scene) const;

private:
    ItemSources _sources;
};

}  // namespace jigsaw
