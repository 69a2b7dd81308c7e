/*
 * Turns a scene's XML into layers, items and cuts, and answers lookups on them. Parsing walks down
 * from the root, and each definition reads its own element and has its children read in turn.
 * Missing or odd values do not stop it: they become defaults, empty text or NaN, which the users
 * of the definitions deal with. A cut is kept as a list of named operations that are replayed
 * later on a slicer.
 */
#include "jigsaw/pictures/SceneDefinition.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/Numbers.h"
#include "jigsaw/cutting/JigsawSlicer.h"
#include "platform/io/Xml.h"

namespace jigsaw {
namespace {

using platform::textOf;
using Blending = zenth::RenderSettingsBlending;

constexpr std::array<std::pair<std::string_view, Blending>, 4> BLEND_NAMES{{
    {"alpha", Blending::ALPHA},
    {"additive", Blending::ADDITIVE},
    {"multiply", Blending::MULTIPLY},
    {"screen", Blending::SCREEN},
}};

// The comparison is exact, so a missing name, an unknown one or one in other capitals gives
// NO_BLEND.
Blending blendingNamed(std::string_view name) {
    for (const auto& [known, blending] : BLEND_NAMES) {
        if (known == name) {
            return blending;
        }
    }
    return Blending::NO_BLEND;
}

core::TextTable attributesOf(const pugi::xml_node& element) {
    core::TextTable attributes;
    for (const auto& attribute : element.attributes()) {
        attributes[attribute.name()] = attribute.value();
    }
    return attributes;
}

// Absent and malformed are kept apart: without a width an item gets 1, while a width of "abc"
// gives NaN, by which addQuad knows to leave the item out.
double numberIn(const core::TextTable& attributes, std::string_view name, double absent = 0) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? absent : core::parseNumber(found->second).value_or(core::NOT_A_NUMBER);
}

// Unlike numberIn, this gives 0 for a missing and for a malformed number alike.
int integerOf(const pugi::xml_node& element, const char* attribute) {
    return core::toInt32(core::parseNumber(textOf(element, attribute)).value_or(0));
}

// Keeps the order of the document, which for layers and items is also the order in which they are
// added to the picture.
template <class Definition>
std::vector<Definition> readChildren(const pugi::xml_node& parent, const char* name) {
    std::vector<Definition> definitions;
    for (const auto& child : parent.children(name)) {
        definitions.emplace_back(child);
    }
    return definitions;
}

}  // namespace

// Members are initialised in the order of their declaration, and the others read from the
// attributes, so those must stay declared first.
SceneItemDefinition::SceneItemDefinition(const pugi::xml_node& element)
    : attributes(attributesOf(element)),
      type(getAttribute("type")),
      texture(getAttribute("texture")),
      x(numberIn(attributes, "x")),
      y(numberIn(attributes, "y")),
      width(numberIn(attributes, "width", 1)),
      height(numberIn(attributes, "height", 1)) {
    // Left unset when the attribute is absent, so that callers can tell this from an empty one.
    if (attributes.contains("definition")) {
        definition = getAttribute("definition");
    }
}

std::string SceneItemDefinition::getAttribute(std::string_view name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

SceneLayerDefinition::SceneLayerDefinition(const pugi::xml_node& element)
    : type(textOf(element, "type")),
      sequence(integerOf(element, "sequence")),
      quality(textOf(element, "quality")),
      blendMode(blendingNamed(textOf(element, "blendmode"))),
      items(readChildren<SceneItemDefinition>(element, "item")) {
    // Holds all attributes, also those read above. Lower-case names let rippleSpeed in a file be
    // found as ripplespeed.
    for (const auto& attribute : element.attributes()) {
        vars[core::toLower(attribute.name())] = attribute.value();
    }
}

CutDefinition::CutDefinition(const pugi::xml_node& element)
    : name(textOf(element, "name")), difficulty(integerOf(element, "difficulty")) {
    for (const auto& child : element.children()) {
        // Skips comments and text between the operations.
        if (child.type() == pugi::node_element) {
            operations.push_back({child.name(), attributesOf(child)});
        }
    }
}

void CutDefinition::applyToSlicer(JigsawSlicer& slicer, const core::Log& log) const {
    // Runs in document order, which matters because each operation works on the same slicer: a
    // grid has to be generated before it can be messed up. An unknown name is logged and passed
    // over.
    for (const auto& [operation, attributes] : operations) {
        if (operation == "generateNormalisedGrid") {
            slicer.generateNormalisedGrid(core::toInt32(numberIn(attributes, "width")),
                                          core::toInt32(numberIn(attributes, "height")), numberIn(attributes, "maxRot"),
                                          numberIn(attributes, "minRot"));
        } else if (operation == "messUpGrid") {
            slicer.messUpGrid(numberIn(attributes, "distance"));
        } else {
            log.trace("Unknown operation: " + operation);
        }
    }
}

std::optional<SceneDefinition> SceneDefinition::parse(std::string_view xml) {
    const auto document = platform::parseXml(xml, core::texts::SCENE);
    // No value means XML that could not be parsed; a readable document that lacks names or layers
    // still gives a definition.
    if (!document) {
        return std::nullopt;
    }
    const pugi::xml_node root = document->document_element();
    return SceneDefinition{.name = std::string(textOf(root, "name")),
                           .type = std::string(textOf(root, "type")),
                           .layers = readChildren<SceneLayerDefinition>(root, "layer"),
                           .cuts = readChildren<CutDefinition>(root, "cut")};
}

// Returns copies in their original order, and an empty list when no layer has that quality.
std::vector<SceneLayerDefinition> SceneDefinition::getLayers(std::string_view quality) const {
    std::vector<SceneLayerDefinition> chosen;
    std::copy_if(layers.begin(), layers.end(), std::back_inserter(chosen),
                 [&](const auto& layer) { return layer.quality == quality; });
    return chosen;
}

// The pointer leads into this definition's own list, so it must not outlive the definition. Of two
// cuts with the same difficulty the first is given, and null when there is none.
const CutDefinition* SceneDefinition::getCut(int difficulty) const {
    const auto found =
        std::find_if(cuts.begin(), cuts.end(), [&](const auto& cut) { return cut.difficulty == difficulty; });
    return found == cuts.end() ? nullptr : &*found;
}

}  // namespace jigsaw
