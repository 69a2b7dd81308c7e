/*
 * Maps the elements of a layout to definitions, and definitions to live items, through one table
 * with a row for each kind. `createDefinition` finds its row by the element's name,
 * `createInstance` by the definition's class. A new kind therefore needs only a row here, provided
 * that its definition is built from the element and its item from the definition, the scene and
 * the sources.
 */
#include "jigsaw/menusystem/factories/ItemFactories.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "jigsaw/menusystem/items/MenuItems.h"
#include "jigsaw/menusystem/items/SelectLevelMenuItem.h"

namespace jigsaw {
namespace {

/// How one kind of element becomes a definition, and the definition an item.
struct ItemFactory {
    std::string_view element;
    const std::type_info& definitionClass;
    std::unique_ptr<ItemDefinition> (*createDefinition)(const pugi::xml_node&);
    std::unique_ptr<MenuItemBase> (*createInstance)(const ItemDefinition&, PhotoshopMenuSystemScene&,
                                                    const ItemSources&);
};

template <class Definition>
std::unique_ptr<ItemDefinition> define(const pugi::xml_node& element) {
    return std::make_unique<Definition>(element);
}

template <class Definition, class Item>
std::unique_ptr<MenuItemBase> instantiate(const ItemDefinition& definition, PhotoshopMenuSystemScene& scene,
                                          const ItemSources& sources) {
    // The cast is unchecked. It holds because `createInstance` picks the row whose
    // `definitionClass` is the exact class of the definition.
    return std::make_unique<Item>(static_cast<const Definition&>(definition), scene, sources);
}

template <class Definition, class Item>
constexpr ItemFactory factoryOf(std::string_view element) {
    return {element, typeid(Definition), define<Definition>, instantiate<Definition, Item>};
}

// The "layout" row makes no item: the scene lays out the named page in its place.
constexpr std::array FACTORIES{
    factoryOf<StaticItemDefinition, StaticMenuItem>("static"),
    factoryOf<ButtonItemDefinition, ButtonMenuItem>("button"),
    factoryOf<ToggleButtonItemDefinition, ToggleButtonMenuItem>("toggleButton"),
    factoryOf<ProgressBarItemDefinition, ProgressBarMenuItem>("progressBar"),
    factoryOf<SelectLevelItemDefinition, SelectLevelMenuItem>("selectLevel"),
    ItemFactory{"layout", typeid(LayoutItemDefinition), define<LayoutItemDefinition>, nullptr},
};

}  // namespace

std::unique_ptr<ItemDefinition> DefinitionFactory::createDefinition(const pugi::xml_node& element,
                                                                    const core::Log& log) {
    const auto* factory = std::ranges::find(FACTORIES, element.name(), &ItemFactory::element);
    if (factory == FACTORIES.end()) {
        log.error(fmt::format("ERROR: Unknown type {}", element.name()));
        return nullptr;
    }
    return factory->createDefinition(element);
}

std::unique_ptr<MenuItemBase> InstanceFactory::createInstance(const ItemDefinition& definition,
                                                              PhotoshopMenuSystemScene& scene) const {
    // `typeid` gives the class of the object itself, not of the reference. A class derived from a
    // listed definition matches no row until it has its own.
    const auto* factory = std::ranges::find_if(
        FACTORIES, [&definition](const ItemFactory& row) { return row.definitionClass == typeid(definition); });
    // Null stands both for a class without a row and for a row without an item.
    const bool makesItem = factory != FACTORIES.end() && factory->createInstance;
    return makesItem ? factory->createInstance(definition, scene, _sources) : nullptr;
}

}  // namespace jigsaw
