#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "zenth/scenegraph/RenderSettings.h"

namespace pugi {
class xml_node;
}

namespace jigsaw {

class JigsawSlicer;

struct SceneItemDefinition {
    explicit SceneItemDefinition(const pugi::xml_node& element);

    /// Empty for an attribute that the item lacks.
    [[nodiscard]] std::string getAttribute(std::string_view name) const;

    core::TextTable attributes;
    std::string type;
    /// The name of an image.
    std::string texture;
    /// The top-left corner and the size, as fractions of the picture. An attribute that is no number gives NaN.
    double x;
    double y;
    double width;
    double height;
    /// The name of an emitter file.
    std::optional<std::string> definition;
};

struct SceneLayerDefinition {
    explicit SceneLayerDefinition(const pugi::xml_node& element);

    std::string type;
    int sequence;
    std::string quality;
    zenth::RenderSettingsBlending blendMode;
    /// Every attribute, by its name in lower case.
    core::TextTable vars;
    std::vector<SceneItemDefinition> items;
};

/// A grid that a scene suggests for a difficulty.
struct CutDefinition {
    struct Operation {
        std::string name;
        core::TextTable attributes;
    };

    explicit CutDefinition(const pugi::xml_node& element);

    /// Throws what the slicer throws for a grid beyond its limits.
    void applyToSlicer(JigsawSlicer& slicer, const core::Log& log) const;

    std::string name;
    int difficulty;
    std::vector<Operation> operations;
};

/// What a live picture is made of; docs/engine.md gives the file's format.
struct SceneDefinition {
    /// Nothing for a text that is not well-formed XML.
    static std::optional<SceneDefinition> parse(std::string_view xml);

    [[nodiscard]] std::vector<SceneLayerDefinition> getLayers(std::string_view quality = "high") const;
    /// The first of that difficulty, or null.
    [[nodiscard]] const CutDefinition* getCut(int difficulty = 0) const;

    std::string name;
    std::string type;
    std::vector<SceneLayerDefinition> layers;
    std::vector<CutDefinition> cuts;
};

}  // namespace jigsaw
