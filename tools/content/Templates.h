#pragma once

#include <map>
#include <string>

#include <pugixml.hpp>

#include "core/Text.h"

namespace content {

/// Expands the shorthand of the drawn sources: templates, `repeat`, `let` and "{...}". See content/README.md.
class Templates {
public:
    /// Takes in the `template` children of `root`; a later one replaces an earlier one of its name.
    void learn(pugi::xml_node root);
    /// A copy of `root` with the shorthand expanded.
    [[nodiscard]] pugi::xml_document expand(pugi::xml_node root) const;

private:
    struct Scope {
        core::TextTable variables;
        /// The element that called the template being expanded, and the scope in which it stood.
        pugi::xml_node call;
        const Scope* caller = nullptr;
    };

    void expandChildren(pugi::xml_node source, const Scope& scope, pugi::xml_node target) const;
    void expandElement(pugi::xml_node element, const Scope& scope, pugi::xml_node target) const;
    void expandRepeat(pugi::xml_node repeat, Scope scope, pugi::xml_node target) const;
    void expandCall(pugi::xml_node call, pugi::xml_node definition, const Scope& scope, pugi::xml_node target) const;

    std::map<std::string, pugi::xml_document, std::less<>> _definitions;
};

}  // namespace content
