#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "jigsaw/menusystem/ItemDefinitions.h"

namespace jigsaw {

/// A page of "menus.xml"; docs/formats.md gives the format.
struct LayoutDefinition {
    LayoutDefinition(const pugi::xml_node& element, const core::Log& log);

    std::string name;
    /// Empty for a page without one.
    std::string script;
    std::vector<std::unique_ptr<ItemDefinition>> assets;
};

using Layouts = std::map<std::string, LayoutDefinition, std::less<>>;

/// Menus and layouts share the table: a menu replaces a layout of its name, and a later page an earlier one. Throws
/// `std::runtime_error` for a text that is no XML.
Layouts readLayouts(std::string_view xml, const core::Log& log);

}  // namespace jigsaw
