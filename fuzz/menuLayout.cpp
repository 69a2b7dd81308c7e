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

struct Count {
    std::size_t items = 0;
    std::size_t selectors = 0;

    [[nodiscard]] bool fits() const {
        return items <= jigsaw::MAX_PAGE_ITEMS && selectors <= jigsaw::MAX_PAGE_SELECTORS;
    }
};

/// Lays a page out as the menu scene does, each inserted page in place and one that is being laid out already left
/// out, and counts what it visits until the count passes a bound.
void expand(const Layouts& layouts, const LayoutDefinition& page, std::vector<const LayoutDefinition*>& nesting,
            Count& count) {
    nesting.push_back(&page);
    for (auto item = page.assets.begin(); item != page.assets.end() && count.fits(); ++item) {
        ++count.items;
        count.selectors += dynamic_cast<const jigsaw::SelectLevelItemDefinition*>(item->get()) ? 1 : 0;
        const auto inserted = dynamic_cast<const jigsaw::LayoutItemDefinition*>(item->get())
                                  ? layouts.find((*item)->name)
                                  : layouts.end();
        if (inserted != layouts.end() && std::ranges::count(nesting, &inserted->second) == 0) {
            expand(layouts, inserted->second, nesting, count);
        }
    }
    nesting.pop_back();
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
        Count count;
        expand(layouts, page, nesting, count);
        require(count.fits(), "An accepted page expands within bounds");
    }
}

}  // namespace fuzz
