/*
 * Rewrites a source tree into a plain one by recursive descent. Each element is either a shorthand
 * form, a call of a learnt template, or an ordinary element that is copied with its values
 * interpolated. Variables travel down in a scope, and a template's scope points back to its
 * caller's, which lives in a stack frame that is still running.
 */
#include "content/Templates.h"

#include "content/Expression.h"

namespace content {

void Templates::learn(pugi::xml_node root) {
    for (const auto definition : root.children("template")) {
        // The table keeps its own copy, so the source document may be destroyed after learning.
        auto& copy = _definitions[definition.attribute("id").value()];
        copy.reset();
        copy.append_copy(definition);
    }
}

pugi::xml_document Templates::expand(pugi::xml_node root) const {
    pugi::xml_document result;
    expandElement(root, {}, result.root());
    return result;
}

void Templates::expandChildren(pugi::xml_node source, const Scope& scope, pugi::xml_node target) const {
    for (const auto child : source.children()) {
        if (child.type() == pugi::node_element) {
            expandElement(child, scope, target);
        } else {
            target.append_child(pugi::node_pcdata).set_value(interpolate(child.value(), scope.variables).c_str());
        }
    }
}

void Templates::expandElement(pugi::xml_node element, const Scope& scope, pugi::xml_node target) const {
    const std::string_view name = element.name();
    if (name == "repeat") {
        expandRepeat(element, scope, target);
    } else if (name == "let") {
        // Attributes are evaluated in order against the growing scope, so a later one can use an
        // earlier one. The copy keeps the names from leaking to siblings.
        Scope inner = scope;
        for (const auto attribute : element.attributes()) {
            inner.variables[attribute.name()] = interpolate(attribute.value(), inner.variables);
        }
        expandChildren(element, inner, target);
    } else if (name == "children" && scope.caller != nullptr) {
        // The caller's content sees the caller's variables, not the template's.
        expandChildren(scope.call, *scope.caller, target);
    } else if (const auto definition = _definitions.find(name); definition != _definitions.end()) {
        expandCall(element, definition->second.document_element(), scope, target);
    } else if (name != "template") {
        auto copy = target.append_child(element.name());
        for (const auto attribute : element.attributes()) {
            copy.append_attribute(attribute.name()) = interpolate(attribute.value(), scope.variables).c_str();
        }
        expandChildren(element, scope, copy);
    }
}

// Takes the scope by value because it sets the index in it. A count of 3 gives the indices 0, 1
// and 2; zero or less emits nothing, and a count that is no number makes `std::stoi` throw.
void Templates::expandRepeat(pugi::xml_node repeat, Scope scope, pugi::xml_node target) const {
    const int count = std::stoi(interpolate(repeat.attribute("count").value(), scope.variables));
    for (int index = 0; index < count; ++index) {
        scope.variables[repeat.attribute("index").as_string("i")] = std::to_string(index);
        expandChildren(repeat, scope, target);
    }
}

void Templates::expandCall(pugi::xml_node call, pugi::xml_node definition, const Scope& scope,
                           pugi::xml_node target) const {
    Scope inner{.call = call, .caller = &scope};
    for (const auto argument : call.attributes()) {
        // Arguments are evaluated where the call stands; the template body sees none of the
        // caller's other variables.
        inner.variables[argument.name()] = interpolate(argument.value(), scope.variables);
    }
    // Defaults come after the arguments and may refer to them or to earlier defaults. The
    // template's `id` is an attribute too, so it becomes a variable unless the call passes one.
    for (const auto fallback : definition.attributes()) {
        if (!inner.variables.contains(fallback.name())) {
            inner.variables[fallback.name()] = interpolate(fallback.value(), inner.variables);
        }
    }
    expandChildren(definition, inner, target);
}

}  // namespace content
