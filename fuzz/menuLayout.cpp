#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/Bytes.h"
#include "core/Log.h"
#include "fuzz/frame/Target.h"
#include "jigsaw/menusystem/LayoutDefinition.h"

namespace fuzz {
namespace {

using jigsaw::LayoutDefinition;
using jigsaw::Layouts;

/// Lays a page out as the menu scene does, each inserted page in place and one that is being laid out already left
/// out, and counts what it visits until the count passes the bound.
std::size_t expand(const Layouts& layouts, const LayoutDefinition& page, std::vector<const LayoutDefinition*>& nesting,
                   std::size_t count) {
    nesting.push_back(&page);
    for (const auto& item : page.assets) {
        if (++count > jigsaw::MAX_PAGE_ITEMS) {
            break;
        }
        const auto inserted =
            dynamic_cast<const jigsaw::LayoutItemDefinition*>(item.get()) ? layouts.find(item->name) : layouts.end();
        if (inserted != layouts.end() && std::ranges::count(nesting, &inserted->second) == 0) {
            count = expand(layouts, inserted->second, nesting, count);
        }
    }
    nesting.pop_back();
    return count;
}

}  // namespace

/// The input is a menu layout. Whatever is accepted lays every page out within the bound.
void menuLayout(core::ByteView input) {
    const core::Log log;
    Layouts layouts;
    try {
        layouts = jigsaw::readLayouts(core::asText(input), log);
    } catch (const std::runtime_error&) {
        return;
    }
    for (const auto& [name, page] : layouts) {
        std::vector<const LayoutDefinition*> nesting;
        require(expand(layouts, page, nesting, 0) <= jigsaw::MAX_PAGE_ITEMS, "An accepted page expands within bounds");
    }
}

}  // namespace fuzz
