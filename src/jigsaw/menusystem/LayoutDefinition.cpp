#include "jigsaw/menusystem/LayoutDefinition.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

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

namespace {

/// What laying a page out makes.
struct Expansion {
    std::size_t items = 0;
    std::size_t selectors = 0;

    [[nodiscard]] bool fits() const { return items <= MAX_PAGE_ITEMS && selectors <= MAX_PAGE_SELECTORS; }
    Expansion operator+(const Expansion& more) const { return {items + more.items, selectors + more.selectors}; }
    Expansion operator-(const Expansion& less) const { return {items - less.items, selectors - less.selectors}; }
};

/// Counts as the menu scene lays a page out, with each inserted page in place, save one that is already being laid
/// out. A page's count is kept when no such reference cut it short, since it is then the same wherever it is inserted
/// or more; so layouts that insert one another many times over cost no more to count than to read.
class ItemCount {
public:
    explicit ItemCount(const Layouts& layouts) : _layouts(layouts) {}

    /// Stops once it does not fit.
    Expansion of(const LayoutDefinition& page) {
        bool cutShort = false;
        return count(page, {}, cutShort);
    }

private:
    Expansion count(const LayoutDefinition& page, Expansion total, bool& cutShort) {
        if (const auto known = _counts.find(&page); known != _counts.end()) {
            return total + known->second;
        }
        const Expansion start = total;
        bool inner = false;
        _nesting.push_back(&page);
        for (auto item = page.assets.begin(); item != page.assets.end() && total.fits(); ++item) {
            ++total.items;
            if (dynamic_cast<const LayoutItemDefinition*>(item->get())) {
                total = insert((*item)->name, total, inner);
            } else if (dynamic_cast<const SelectLevelItemDefinition*>(item->get())) {
                ++total.selectors;
            }
        }
        _nesting.pop_back();
        if (!inner && total.fits()) {
            _counts.emplace(&page, total - start);
        }
        cutShort = cutShort || inner;
        return total;
    }

    Expansion insert(std::string_view name, Expansion total, bool& cutShort) {
        const auto found = _layouts.find(name);
        if (found == _layouts.end()) {
            return total;
        }
        if (std::ranges::count(_nesting, &found->second) > 0) {
            cutShort = true;
            return total;
        }
        return count(found->second, total, cutShort);
    }

    const Layouts& _layouts;
    std::vector<const LayoutDefinition*> _nesting;
    std::map<const LayoutDefinition*, Expansion> _counts;
};

}  // namespace

Layouts readLayouts(std::string_view xml, const core::Log& log) {
    const auto [document, fault] = platform::readXml(xml, core::texts::MENU_LAYOUT);
    if (!document) {
        throw std::runtime_error("The menu layout cannot be read: " + fault);
    }
    Layouts layouts;
    for (const char* kind : {"layout", "menu"}) {
        for (const pugi::xml_node& element : document->document_element().children(kind)) {
            layouts.insert_or_assign(element.attribute("name").value(), LayoutDefinition(element, log));
        }
    }
    ItemCount count(layouts);
    for (const auto& [name, page] : layouts) {
        if (!count.of(page).fits()) {
            throw std::runtime_error(
                fmt::format("The menu layout's page \"{}\" expands to more than {} items or {} level selectors", name,
                            MAX_PAGE_ITEMS, MAX_PAGE_SELECTORS));
        }
    }
    return layouts;
}

}  // namespace jigsaw
