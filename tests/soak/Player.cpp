/*
 * Plays the game by pointer alone, one step per call. proceed looks at what the run shows, acts on
 * it and lets time pass; an open puzzle gets a piece moved, whatever the page. Menu parts are
 * clicked through fractions of the canvas, pieces through pixels counted from the window's centre.
 * Taking a piece leaves the finger down, and destinationOf reads the held group back from the
 * board, so the press comes first and the release last.
 */
#include "soak/Player.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/items/ThumbnailGrid.h"
#include "jigsaw/play/PuzzleTable.h"
#include "jigsaw/state/BadgeStates.h"
#include "soak/Reach.h"
#include "soak/Soak.h"

namespace soak {
namespace {

using namespace std::chrono_literals;
using Nodes = std::vector<const platform::DisplayObject*>;

constexpr int MOUSE = platform::PointerEvent::MOUSE_ID;
/// Several times what the largest puzzle takes.
constexpr int MOST_STEPS = 3000;
/// How far from its place a group may lie and still count as home, in board pixels.
constexpr double HOME_DISTANCE = 2;
/// A resize takes effect after this many.
constexpr int RESCALE_FRAMES = 2;

// Depth first, each parent ahead of its children. A hidden or empty container is passed over
// together with all that it holds.
void collectShown(const platform::Container& parent, Nodes& nodes) {
    for (const auto& child : parent.children()) {
        if (child->visible() && !child->contentBounds().empty()) {
            nodes.push_back(child.get());
            if (const auto* container = dynamic_cast<const platform::Container*>(child.get())) {
                collectShown(*container, nodes);
            }
        }
    }
}

Nodes shownOn(const platform::Stage& stage) {
    Nodes nodes;
    collectShown(stage, nodes);
    return nodes;
}

}  // namespace

void Player::proceed() {
    const std::string page = _run.page();
    if (_run.puzzle()) {
        // A move runs the clock itself, so the pause at the end is skipped.
        return movePiece();
    }
    // Without a game there are no variables to ask, so this test comes before those of the page.
    if (!_run.game()) {
        leavePicker();
    } else if (page == "root") {
        const bool saved = !_run.game()->vars().get(jigsaw::keys::SAVED_GAME).isNull();
        // Asking to resume without a saved game starts a new one.
        choose(plan.resume && saved ? "load_button" : "play_button");
    } else if (page == "difficulty") {
        choose(fmt::format("{}_button", plan.difficulty));
    } else if (page == "selectJigsaw") {
        choosePicture();
    } else if (page == "game") {
        // Zero fractions are the middle of the window.
        clickFractions({});
    } else if (page == "win") {
        choose("main_menu_button");
    }
    // Also reached when no branch knows the page, which then costs only time before the next look.
    pause();
}

void Player::proceedTo(std::string_view page) {
    // The page is tested before each step, so being there already costs nothing. At most 3000
    // steps are taken before this throws.
    for (int step = 0; _run.page() != page; ++step) {
        require(step < MOST_STEPS, fmt::format("The way to the page {} ends at '{}'", page, _run.page()));
        proceed();
        _run.requireNoErrors();
    }
}

void Player::pause() {
    _machine.runFrames(RESCALE_FRAMES);
    _machine.advance(600ms);
    _machine.runFrames();
}

void Player::choose(std::string_view part) {
    // The part must be one that the menu defines, as the result is dereferenced at once.
    const auto& found = *_run.menu()->getAssetDefinition(part);
    const auto corner = jigsaw::canvasPositionOf(found);
    const core::Rect area{corner.x, corner.y, found.nativeWidth, found.nativeHeight};
    clickFractions(_run.menu()->canvas().toFractions(area).centre());
}

bool Player::clickAnyNode() {
    const auto nodes = shownOn(_machine.stage());
    if (!nodes.empty()) {
        _machine.click(*_dice.oneOf(nodes));
    }
    return !nodes.empty();
}

void Player::leavePicker() {
    const auto nodes = shownOn(_machine.stage());
    // When the button does not show, nothing is clicked, and the pause in proceed gives it time
    // until the next step.
    const auto start = std::ranges::find(nodes, "btn_loadgame_game", &platform::DisplayObject::name);
    if (start != nodes.end()) {
        _machine.click(**start);
    }
}

void Player::choosePicture() {
    // The placeholder marks where the grid begins; the picture's number picks the cell.
    const auto origin = jigsaw::canvasPositionOf(*_run.menu()->getAssetDefinition("select_level_placeholder"));
    const jigsaw::ThumbnailGrid grid(_run.menu()->canvas(), jigsaw::BadgeStates::PICTURE_COUNT, origin);
    clickFractions(grid.cell(plan.picture).centre());
}

// A dialog of the host's that covers the point has a button somewhere.
void Player::clickFractions(core::Point fractions) {
    // Fractions count from the centre, from -0.5 at the left or top edge to 0.5 at the other: on a
    // width of 800, 0.25 gives 600.
    const auto [width, height] = _machine.stage().size();
    const core::Point point{(fractions.x + 0.5) * width, (fractions.y + 0.5) * height};
    const auto* cover = _machine.stage().hitTest(point);
    // The order matters, since clickAnyNode clicks as it answers: it may run only when something
    // other than the stage covers the point. The point itself is clicked if nothing covers it or
    // no node shows.
    if (!cover || cover == &_machine.stage() || !clickAnyNode()) {
        _machine.click(_machine.stage().viewTransform().apply(point));
    }
}

void Player::movePiece() {
    takePiece(MOUSE);
    // Must be read before the pointer moves, as it is reckoned from where the pointer and the
    // group are now. If the finger holds nothing, it is released where it is.
    const auto destination = destinationOf(MOUSE);
    const auto point = destination.value_or(_machine.stage().pointerPosition());
    _machine.move(point);
    _machine.release(point);
    _machine.advance(500ms);
    // Animated pictures make a frame cost more than all the rest of a move.
    _machine.runFrames(_dice.oneIn(5) ? 1 : 0);
}

void Player::takePiece(int finger) {
    const auto& table = _run.puzzle()->table();
    std::vector<core::Point> grips;
    for (const auto* group : table.board().getGroups()) {
        // A drop lands to the nearest pixel, and a group a pixel out still joins its neighbours.
        const auto offset = group->position() - solvedPosition();
        // A group out by (1, 1) is 1.41 away and counts as home; one out by (2, 1) is 2.24 away
        // and is astray.
        const bool astray = !group->inTray() && !group->dragging() && std::hypot(offset.x, offset.y) > HOME_DISTANCE;
        if (const auto grip = astray ? gripOf(*group, table) : std::nullopt) {
            grips.push_back(*grip);
        }
    }
    // Now and then the tray comes first, in case a stray group cannot be brought home.
    if ((grips.empty() || _dice.oneIn(4)) && pullFromTray(finger)) {
        return;
    }
    // With no grips this is reached only after the tray gave nothing either, and the press then
    // lands anywhere on the open board.
    _machine.press(toWindow(grips.empty() ? _dice.pointIn(openBoard(table)) : _dice.oneOf(grips)), finger);
}

bool Player::pullFromTray(int finger) {
    const auto& tray = _run.puzzle()->table().tray();
    std::vector<core::Point> slots;
    for (const auto* piece : tray.pieces()) {
        // pullOf judges a piece as if it were scrolled into sight, so the area test leaves out
        // those that are not.
        if (const auto from = pullOf(*piece, tray); from && tray.area().contains(*from)) {
            slots.push_back(fromCentre(*from));
        }
    }
    if (slots.empty()) {
        return false;
    }
    const auto slot = _dice.oneOf(slots);
    _machine.press(slot, finger);
    // The finger stays down, so that destinationOf can find the group it now drags.
    _machine.move(slot + PULL, finger);
    return true;
}

// A piece of the last row that came out of the tray would fall back in, so it is laid down on the way.
std::optional<core::Point> Player::destinationOf(int finger) const {
    const auto* puzzle = _run.puzzle();
    const auto* group = puzzle ? puzzle->table().board().getDraggingGroup(finger) : nullptr;
    if (!group) {
        return std::nullopt;
    }
    const double scale = puzzle->table().boardScale();
    // The way still to go is in board pixels and the pointer in window pixels: at a scale of 0.5,
    // a group 100 short of its place needs 50 more. Adding it to the pointer makes it unimportant
    // where the piece was gripped.
    const auto point = _machine.stage().pointerPosition() + (solvedPosition() - group->position()) * scale;
    const auto board = openBoard(puzzle->table());
    // The product is the height in the window at which the tray begins. A point at or below it is
    // replaced by the middle of the open board.
    return point.y < board.height * scale ? point : toWindow(board.centre());
}

core::Point Player::toWindow(core::Point onBoard) const {
    return fromCentre(_run.puzzle()->table().toScreen(onBoard));
}

core::Point Player::fromCentre(core::Point point) const {
    const auto& table = _run.puzzle()->table();
    // The screen limits are in board pixels, so half of them is scaled to the window: a width of
    // 1600 at 0.5 puts the centre at 400.
    return point + core::Rect::ofSize(table.limits().screen).centre() * table.boardScale();
}

core::Point Player::solvedPosition() const {
    const auto& job = _run.puzzle()->getJob();
    // One position serves for all groups. It is the corner of the picture with its margin, centred
    // on the open board: an image 600 wide with a margin of 20 begins 320 left of the centre.
    const auto corner =
        openBoard(_run.puzzle()->table()).centre() -
        core::Point{job.getImageWidth() / 2 + job.getMargin(), job.getImageHeight() / 2 + job.getMargin()};
    return {std::round(corner.x), std::round(corner.y)};
}

}  // namespace soak
