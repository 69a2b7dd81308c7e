/*
 * Copies the attributes of page elements into strings, the shared ones in the base constructor and
 * the rest in each kind's own. Being copies, they stay valid after the XML document is gone.
 */
#include "jigsaw/menusystem/ItemDefinitions.h"

#include <pugixml.hpp>

namespace jigsaw {

ItemDefinition::ItemDefinition(const pugi::xml_node& element)
    : name(element.attribute("name").value()),
      group(element.attribute("group").value()),
      visible(element.attribute("visible").value()),
      asset(element.attribute("asset").value()) {}

ButtonItemDefinition::ButtonItemDefinition(const pugi::xml_node& element)
    : StaticItemDefinition(element), action(element.attribute("action").value()) {}

ProgressBarItemDefinition::ProgressBarItemDefinition(const pugi::xml_node& element)
    : StaticItemDefinition(element), linkage(element.attribute("linkage").value()) {}

// The base constructor still reads "asset", separately from the two assets for on and off.
ToggleButtonItemDefinition::ToggleButtonItemDefinition(const pugi::xml_node& element)
    : ItemDefinition(element),
      onAsset(element.attribute("on").value()),
      offAsset(element.attribute("off").value()),
      linkage(element.attribute("linkage").value()) {}

}  // namespace jigsaw
