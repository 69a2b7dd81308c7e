/*
 * Reads the description in a pack and builds the tree of parts that it names. `build` first adds
 * up the pictures' pixels from their headers; then `fill` and `makePart` call each other down the
 * elements, `dress` applies the attributes that all kinds share, and the finished tree is judged
 * by what it costs to paint. `_parts`, `_decoded` and `_entrances` gather across the whole tree,
 * so a builder serves for one `build`.
 */
#include "platform/display/ScreenBuilder.h"

#include <algorithm>
#include <set>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/ImageCodec.h"
#include "platform/display/PaintCost.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/io/Pack.h"
#include "platform/io/Xml.h"

namespace platform {
namespace {

constexpr std::string_view DESCRIPTION = "screen.xml";
constexpr int MAX_DEPTH = 32;
constexpr double DEFAULT_TEXT_SIZE = 20;
constexpr double DEFAULT_ENTRANCE_MS = 400;

core::Size sizeOf(pugi::xml_node element, core::Size fallback = {}) {
    return {numberOf(element, "width", fallback.width), numberOf(element, "height", fallback.height)};
}

std::shared_ptr<DisplayObject> makeRect(pugi::xml_node element) {
    auto shape = std::make_shared<Shape>();
    shape->draw(Box{.rect = core::Rect::ofSize(sizeOf(element)),
                    .fill = Colour{colourOf(element, "color")},
                    .cornerRadius = numberOf(element, "radius")});
    return shape;
}

DropShadow readShadow(pugi::xml_node element) {
    DropShadow shadow;
    shadow.colour = {colourOf(element, "color"), numberOf(element, "alpha", 1)};
    shadow.angleDegrees = numberOf(element, "angle", shadow.angleDegrees);
    shadow.distance = numberOf(element, "distance");
    shadow.blurX = shadow.blurY = numberOf(element, "blur", shadow.blurX);
    return shadow;
}

/// Gives `state` to the nearest part around `button` that has it.
void goTo(const DisplayObject& button, const std::string& state) {
    // The search starts at the parent, so the button's own states are never chosen, and it changes
    // nothing if no part has the state.
    for (auto* outer = button.parent(); outer; outer = outer->parent()) {
        auto* part = dynamic_cast<ScreenPart*>(outer);
        if (part && std::ranges::find(part->states(), state) != part->states().end()) {
            return part->setState(state);
        }
    }
}

}  // namespace

void ScreenBuilder::Entrance::pose(double elapsedMs) const {
    // `t` runs from 0 to 1 after the delay, and a duration of zero gives 1 at once, whatever the
    // delay. The square slows the part as it nears its place: with a delay of 100 and a duration
    // of 400, 300 ms gives t = 0.5 and `remaining` = 0.25, so a quarter of the offset is left and
    // alpha is at three quarters of its final value.
    const double t = durationMs > 0 ? std::clamp((elapsedMs - delayMs) / durationMs, 0.0, 1.0) : 1;
    const double remaining = (1 - t) * (1 - t);
    if (const auto node = part.lock()) {
        node->setPosition(place + startOffset * remaining);
        node->setAlpha(alpha * (1 - remaining));
    }
}

std::shared_ptr<Screen> ScreenBuilder::build() {
    const auto* description = _pack.find(DESCRIPTION);
    if (!description) {
        throw ScreenError(fmt::format("The pack holds no {}", DESCRIPTION));
    }
    const auto [document, fault] = readXml(core::asText(*description), core::texts::SCREEN);
    const auto root = document ? document->child("screen") : pugi::xml_node();
    if (!root) {
        throw ScreenError(
            fmt::format("Its {} cannot be read: {}", DESCRIPTION, document ? "it holds no screen" : fault));
    }
    // Before `fill`, which decodes the pictures.
    checkPictures(root);
    auto screen = std::make_shared<Screen>();
    screen->_nominalSize = sizeOf(root);
    fill(*screen, root, 0);
    // Before `animate`, which moves `_entrances` away, since the parts that fade in are counted
    // from that list.
    checkPainting(*screen);
    animate(*screen);
    return screen;
}

void ScreenBuilder::checkPictures(pugi::xml_node root) const {
    std::set<std::string_view> sources;
    std::size_t pixels = 0;
    for (const auto& found : root.select_nodes(".//picture")) {
        const std::string_view source = textOf(found.node(), "source");
        const auto* file = sources.insert(source).second ? _pack.find(source) : nullptr;
        const auto header = file ? _images.readHeader(*file) : std::nullopt;
        // A picture that is missing or damaged is reported as the screen is built.
        if (header && header->pixels() > MAX_SCREEN_PIXELS - pixels) {
            throw ScreenError(
                fmt::format("its pictures hold more than {} pixels (reached at {})", MAX_SCREEN_PIXELS, source));
        }
        pixels += header ? header->pixels() : 0;
    }
}

void ScreenBuilder::checkPainting(const Screen& screen) const {
    // The host shows a screen from the stage's origin, or centred on the stage as the splash is.
    const auto fromOrigin = core::Rect::ofSize(_area);
    // In the screen's own units, a stage that centres it begins at `offset`. For a stage of 1280 x
    // 750 and a screen of 800 x 600 that is 400 - 640 = -240 and 300 - 375 = -75, so `shown` runs
    // from (-240, -75) to (1280, 750) and covers both ways of showing.
    const auto offset = core::Rect::ofSize(screen.nominalSize()).centre() - fromOrigin.centre();
    const auto shown = fromOrigin.united({offset.x, offset.y, _area.width, _area.height});
    // A stage pixel is at least a window pixel in a window as large as the stage's reference size, or larger.
    PaintCounting counting{.hiddenToo = true, .layerMargin = MAX_LAYER_MARGIN_PIXELS, .shadowWeight = SHADOW_COST};
    for (const auto& entrance : _entrances) {
        counting.fading.insert(entrance.part.lock().get());
    }
    const double cover = paintedArea(screen, shown, counting) / areaOf(fromOrigin);
    // Written as a negation so that a NaN, for which `<=` is false, is refused too.
    if (!(cover <= MAX_SCREEN_COVER)) {
        throw ScreenError(
            fmt::format("its parts paint {:.1f} times the stage, more than the {} allowed", cover, MAX_SCREEN_COVER));
    }
}

void ScreenBuilder::fill(ScreenPart& part, pugi::xml_node element, int depth) {
    // The root has depth 0, so groups may nest 32 deep below it; the limit bounds the recursion
    // through `makePart`.
    if (depth > MAX_DEPTH) {
        throw ScreenError("The screen's parts are nested too deeply");
    }
    // A button arrives with its three states set, and they win over a "states" attribute.
    if (part._states.empty()) {
        part._states = core::splitWords(textOf(element, "states"));
    }
    for (const auto childElement : element.children()) {
        const auto child = makePart(childElement, depth + 1);
        if (!child) {
            continue;
        }
        if (++_parts > MAX_SCREEN_PARTS) {
            throw ScreenError(fmt::format("it has more than {} parts", MAX_SCREEN_PARTS));
        }
        dress(child, childElement);
        part.addChild(child);
        if (childElement.attribute("in")) {
            part._appearances.push_back({child, core::splitWords(textOf(childElement, "in"))});
        }
    }
    // Hides the children that the first state lacks. This overrides the "visible" attribute of a
    // child with an "in" list; a part without states is left as dressed.
    part.setState(0);
}

std::shared_ptr<DisplayObject> ScreenBuilder::makePart(pugi::xml_node element, int depth) {
    const std::string_view kind = element.name();
    if (kind == "group") {
        auto group = std::make_shared<ScreenPart>();
        fill(*group, element, depth);
        return group;
    }
    if (kind == "button") {
        return makeButton(element, depth);
    }
    if (kind == "picture") {
        return makePicture(element);
    }
    if (kind == "text") {
        return makeText(element);
    }
    return kind == "rect" ? makeRect(element) : nullptr;
}

std::shared_ptr<DisplayObject> ScreenBuilder::makeButton(pugi::xml_node element, int depth) {
    auto part = std::make_shared<ScreenPart>();
    ScreenPart& button = *part;
    button._states = {"up", "over", "down"};
    button.handCursor = true;
    button.pointerChildren = false;
    button._listeners += button.pointerOut.connect([&button] { button.setState("up"); });
    button._listeners += button.pointerOver.connect([&button] { button.setState("over"); });
    button._listeners += button.pointerDown.connect([&button](PointerEvent&) { button.setState("down"); });
    // After a release the pointer is still above the button. For a touch, `Stage::release` then
    // sends `pointerOut`, which brings back "up".
    button._listeners += button.pointerUp.connect([&button](PointerEvent&) { button.setState("over"); });
    if (element.attribute("goto")) {
        const std::string state(textOf(element, "goto"));
        button._listeners += button.clicked.connect([&button, state](PointerEvent&) { goTo(button, state); });
    }
    fill(button, element, depth);
    return part;
}

std::shared_ptr<DisplayObject> ScreenBuilder::makePicture(pugi::xml_node element) {
    const std::string source(textOf(element, "source"));
    // A reference into the map, so the image decoded below is stored for later pictures with the
    // same source.
    auto& image = _decoded[source];
    if (!image) {
        const auto* file = _pack.find(source);
        auto decoded = file ? _images.decode(*file, {source}) : std::nullopt;
        if (!decoded) {
            throw ScreenError(fmt::format("The screen's picture \"{}\" is missing or damaged", source));
        }
        image = std::make_shared<const core::Image>(std::move(*decoded));
    }
    auto picture = std::make_shared<Picture>(image);
    // A missing side falls back to the image's own, without keeping proportions: an image of 200 x
    // 100 with only a width of 50 is shown at 50 x 100.
    picture->setSize(sizeOf(element, picture->size()));
    return picture;
}

std::shared_ptr<DisplayObject> ScreenBuilder::makeText(pugi::xml_node element) const {
    const TextFormat format{.font = std::string(textOf(element, "font", HOST_FONT)),
                            .size = numberOf(element, "size", DEFAULT_TEXT_SIZE),
                            .colour = colourOf(element, "color"),
                            .bold = textOf(element, "bold") == "true",
                            .align = textAlignNamed(textOf(element, "align"))};
    auto field = std::make_shared<TextField>(_fonts, format, core::trim(element.text().get()));
    const bool editable = textOf(element, "editable") == "true";
    field->mode = editable ? TextField::Mode::Editable : TextField::Mode::Label;
    if (element.attribute("width")) {
        field->setSize(sizeOf(element, field->size()));
    }
    field->setWordWrap(!editable);
    field->setVerticallyCentred(textOf(element, "valign") == "middle");
    return field;
}

void ScreenBuilder::dress(const std::shared_ptr<DisplayObject>& part, pugi::xml_node element) {
    part->name = textOf(element, "name");
    part->pointerEnabled = textOf(element, "pointer") != "false";
    part->setPosition({numberOf(element, "x"), numberOf(element, "y")});
    part->setAlpha(numberOf(element, "alpha", 1));
    part->setVisible(textOf(element, "visible") != "false");
    if (const auto shadow = element.child("shadow")) {
        part->setShadows({readShadow(shadow)});
    }
    if (const auto enter = element.child("enter")) {
        // Taken after the position and alpha are set, as they are where the entrance ends.
        _entrances.push_back({part,
                              numberOf(enter, "delay"),
                              numberOf(enter, "duration", DEFAULT_ENTRANCE_MS),
                              part->position(),
                              {numberOf(enter, "dx"), numberOf(enter, "dy")},
                              part->alpha()});
    }
}

void ScreenBuilder::animate(Screen& screen) {
    double totalMs = 0;
    for (const auto& entrance : _entrances) {
        totalMs = std::max(totalMs, entrance.delayMs + entrance.durationMs);
    }
    // The tween lasts until the latest entrance ends, and each part finds its own share of that
    // time. With 0 + 400 ms and 300 + 400 ms the total is 700, so at progress 0.5, which is 350
    // ms, the first has t = 0.875 and the second 0.125. The tween stays linear because
    // `Entrance::pose` does the easing.
    const auto pose = [entrances = std::move(_entrances), totalMs](double progress) {
        for (const auto& entrance : entrances) {
            entrance.pose(progress * totalMs);
        }
    };
    // The listener outlives the builder, a temporary in `ScreenLoader::build`, so it captures the
    // loop and a copy of `pose` rather than `this`. The loop must outlive the screen.
    screen._listeners += screen.addedToStage.connect([&screen, &loop = _loop, pose, totalMs] {
        pose(0);
        screen._animation = loop.tween({std::chrono::milliseconds(core::toInt32(totalMs)), core::Easing::Linear, pose});
    });
    screen._listeners += screen.removedFromStage.connect([&screen] { screen.stopAnimation(); });
}

}  // namespace platform
