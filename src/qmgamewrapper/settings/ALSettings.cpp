/*
 * Reads the package description into a table of texts and answers lookups in it. Prefixes are
 * stripped first, because loadXML finds elements and attributes by their bare names. List settings
 * are stored as plain text and split anew on each getSubSetting call.
 */
#include "qmgamewrapper/settings/ALSettings.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "platform/io/Xml.h"

namespace qmgamewrapper {

namespace {

/// Drops the prefix from the name of every element and attribute. Values stay as they were written.
void stripXMLNamespaces(pugi::xml_document& document) {
    struct Stripper final : pugi::xml_tree_walker {
        // "xml:lang" becomes "lang". Without a colon, find gives npos, and npos + 1 wraps to 0, so
        // the whole name is kept.
        static std::string localName(std::string_view name) { return std::string(name.substr(name.find(':') + 1)); }

        bool for_each(pugi::xml_node& node) override {
            node.set_name(localName(node.name()).c_str());
            for (auto attribute : node.attributes()) {
                attribute.set_name(localName(attribute.name()).c_str());
            }
            return true;
        }
    } stripper;
    document.traverse(stripper);
}

// Joins the values of the direct children, so text split into several nodes comes out whole. A
// missing element gives an empty text.
std::string textOf(pugi::xml_node element) {
    std::string text;
    for (const auto child : element.children()) {
        text += child.value();
    }
    return std::string(core::trim(text));
}

}  // namespace

void ALSettings::loadXML(std::string_view description) {
    const auto [document, fault] = platform::readXml(description, core::texts::PACKAGE_DESCRIPTION);
    if (!document) {
        // Thrown before any member changes, so a malformed description leaves the earlier settings
        // in place.
        throw std::runtime_error(fault);
    }
    stripXMLNamespaces(*document);

    const auto root = document->document_element();
    applicationId = textOf(root.child("id"));
    renderMode = textOf(root.child("initialWindow").child("renderMode"));
    _table.clear();
    for (const auto setting : root.child("description").children("text")) {
        // When a key occurs twice, the later text wins.
        _table[setting.attribute("lang").value()] = textOf(setting);
    }
}

std::optional<std::string> ALSettings::getSetting(std::string_view key) const {
    const auto found = _table.find(key);
    return found == _table.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> ALSettings::getSubSetting(std::string_view key, std::string_view name) const {
    for (const auto& part : core::split(getSetting(key).value_or(""), ';')) {
        if (const auto entry = SettingEntry::parse(part); entry.name == name) {
            // In "a;b,5", "b" gives "5". The entry "a" is found but has no value, so the caller
            // sees the same as for a missing name.
            return entry.value;
        }
    }
    return std::nullopt;
}

SettingEntry SettingEntry::parse(std::string_view entry) {
    const auto fields = core::split(entry, ',');
    // Further fields are dropped: "b,5,6" gives the name "b" and the value "5".
    return {fields[0], fields.size() > 1 ? std::optional(fields[1]) : std::nullopt};
}

}  // namespace qmgamewrapper
