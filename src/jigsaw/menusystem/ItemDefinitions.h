#pragma once

#include <string>

namespace pugi {
class xml_node;
}

namespace jigsaw {

/// What one element of a page says. A missing attribute reads as the empty text.
struct ItemDefinition {
    explicit ItemDefinition(const pugi::xml_node& element);
    virtual ~ItemDefinition() = default;

    std::string name;
    std::string group;
    /// Empty shows the item, "false" leaves it hidden, and anything else is asked of `GameVars::getBool`.
    std::string visible;
    /// A part of the menu atlas. Read from every kind of element, as the scene leaves items out by it.
    std::string asset;
};

struct StaticItemDefinition : ItemDefinition {
    using ItemDefinition::ItemDefinition;
};

struct ButtonItemDefinition : StaticItemDefinition {
    explicit ButtonItemDefinition(const pugi::xml_node& element);

    std::string action;
};

struct ProgressBarItemDefinition : StaticItemDefinition {
    explicit ProgressBarItemDefinition(const pugi::xml_node& element);

    std::string linkage;
};

struct ToggleButtonItemDefinition : ItemDefinition {
    explicit ToggleButtonItemDefinition(const pugi::xml_node& element);

    std::string onAsset;
    std::string offAsset;
    std::string linkage;
};

struct SelectLevelItemDefinition : ItemDefinition {
    using ItemDefinition::ItemDefinition;
};

/// Inserts the page called `name`.
struct LayoutItemDefinition : ItemDefinition {
    using ItemDefinition::ItemDefinition;
};

}  // namespace jigsaw
