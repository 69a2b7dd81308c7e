#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "jigsaw/menusystem/ItemDefinitions.h"

namespace jigsaw {

/// The most items that one page may expand to, each inserted layout counted as one more: four times the largest
/// shipped page (16), so that layouts which insert one another over and over cannot hang the game on showing a page.
inline constexpr std::size_t MAX_PAGE_ITEMS = 64;
/// The most level selectors on one page, of which the shipped pages have one at most: each decodes the thumbnails'
/// picture for itself, some 12 MB, and all of them lie in the same place.
inline constexpr std::size_t MAX_PAGE_SELECTORS = 4;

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
/// `std::runtime_error` for a text that is no XML, and for one with a page that expands beyond `MAX_PAGE_ITEMS` or
/// `MAX_PAGE_SELECTORS`.
Layouts readLayouts(std::string_view xml, const core::Log& log);

}  // namespace jigsaw
