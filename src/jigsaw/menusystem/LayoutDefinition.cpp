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

/// Counts as the menu scene lays a page out, with each inserted page in place, save one that is already being laid
/// out. A page's count is kept when no such reference cut it short, since it is then the same wherever it is inserted
/// or more; so layouts that insert one another many times over cost no more to count than to read.
class ItemCount {
public:
    explicit ItemCount(const Layouts& layouts) : _layouts(layouts) {}

    /// Stops past `MAX_PAGE_ITEMS`.
    std::size_t of(const LayoutDefinition& page) {
        bool cutShort = false;
        return count(page, 0, cutShort);
    }

private:
    std::size_t count(const LayoutDefinition& page, std::size_t total, bool& cutShort) {
        if (const auto known = _counts.find(&page); known != _counts.end()) {
            return total + known->second;
        }
        const std::size_t start = total;
        bool inner = false;
        _nesting.push_back(&page);
        for (auto item = page.assets.begin(); item != page.assets.end() && ++total <= MAX_PAGE_ITEMS; ++item) {
            if (dynamic_cast<const LayoutItemDefinition*>(item->get())) {
                total = insert((*item)->name, total, inner);
            }
        }
        _nesting.pop_back();
        if (!inner && total <= MAX_PAGE_ITEMS) {
            _counts.emplace(&page, total - start);
        }
        cutShort = cutShort || inner;
        return total;
    }

    std::size_t insert(std::string_view name, std::size_t total, bool& cutShort) {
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
    std::map<const LayoutDefinition*, std::size_t> _counts;
};

}  // namespace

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
    ItemCount count(layouts);
    for (const auto& [name, page] : layouts) {
        if (count.of(page) > MAX_PAGE_ITEMS) {
            throw std::runtime_error(
                fmt::format("The menu layout's page \"{}\" expands to more than {} items", name, MAX_PAGE_ITEMS));
        }
    }
    return layouts;
}

}  // namespace jigsaw
