#include "jigsaw/menusystem/LayoutDefinition.h"

#include <stdexcept>

#include "jigsaw/menusystem/factories/ItemFactories.h"
#include "platform/io/Xml.h"

namespace jigsaw {

LayoutDefinition::LayoutDefinition(const pugi::xml_node& element, const core::Log& log)
    : name(element.attribute("name").value()), script(element.attribute("script").value()) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (auto definition = DefinitionFactory::createDefinition(child, log)) {
            assets.push_back(std::move(definition));
        }
    }
}

Layouts readLayouts(std::string_view xml, const core::Log& log) {
    const auto document = platform::parseXml(xml);
    if (!document) {
        throw std::runtime_error("The menu layout is not well-formed XML");
    }
    Layouts layouts;
    for (const char* kind : {"layout", "menu"}) {
        for (const pugi::xml_node& element : document->document_element().children(kind)) {
            layouts.insert_or_assign(element.attribute("name").value(), LayoutDefinition(element, log));
        }
    }
    return layouts;
}

}  // namespace jigsaw
