#include "jigsaw/play/PieceTrayUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "jigsaw/play/Layers.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

/// A row may be this much higher than its pieces before another row is added.
constexpr double LEAST_FILL = 0.9;
/// How far a press travels, in pixels, before it becomes a scroll or a grab.
constexpr double PRESS_THRESHOLD = 20;
/// The part of its speed that a flicked strip keeps from frame to frame, down to the least speed in pixels a frame.
constexpr double FRICTION = 0.9;
constexpr double LEAST_MOMENTUM = 1;
constexpr auto SLOT_TWEEN_TIME = 500ms;
constexpr auto STRIP_GLIDE_TIME = 300ms;

struct Move {
    JigsawPieceQuad* piece;
    core::Point from;
    core::Point to;
};

void advance(const std::vector<Move>& moves, double progress) {
    for (const auto& [piece, from, to] : moves) {
        piece->x = std::lerp(from.x, to.x, progress);
        piece->y = std::lerp(from.y, to.y, progress);
    }
}

}  // namespace

TrayFit fitTray(double traySize, int pieceHeight) {
    TrayFit fit{1, traySize / pieceHeight};
    while (fit.scale > 0 && 1 / fit.scale < LEAST_FILL) {
        ++fit.rows;
        fit.scale = traySize / (pieceHeight * fit.rows);
    }
    return {fit.rows, std::min(fit.scale, 1.0)};
}

PieceTrayUI::PieceTrayUI(zenth::ContextManager& context, core::EventLoop& loop, double height)
    : _context(context), _loop(loop), _size(height) {}

void PieceTrayUI::init(const ISlicerJob::Pieces& pieces, const PageMaterials& materials, Random random) {
    for (const auto& piece : pieces) {
        _pieces.insert(_pieces.begin() + static_cast<int>(random.nextDouble() * _pieces.size()), piece.get());
    }
    if (!_pieces.empty()) {
        _pieceSize = static_cast<int>(_pieces.front()->height);
    }

    for (const auto& material : materials) {
        const auto& mesh = _geometries.emplace_back(std::make_shared<PieceTrayQuadBatch>(_context));
        mesh->material = material;
        _entities.push_back(std::make_shared<zenth::Entity>(mesh));
    }
    for (const auto& piece : pieces) {
        _geometries[piece->textureIndex]->addQuad(piece);
    }
    fitRows();
    // The board's first frame shows the pieces, before any update.
    rebuildMeshes();
}

// The strip stays scrolled by as many slots as it was, so that a screen that changes and changes back shows it as
// before.
void PieceTrayUI::resize(double height) {
    const double wasFirst = _screenLeft + _gridSize / 2;
    const double slotsScrolled = _gridSize > 0 ? std::max(0.0, (wasFirst - _stripX) / _gridSize) : 0;
    _size = height;
    fitRows();
    scrollTo(firstSlotX() - slotsScrolled * _gridSize);
}

void PieceTrayUI::fitRows() {
    _fit = fitTray(_size, _pieceSize);
    _screenLeft = area().x;
    for (const auto& mesh : _geometries) {
        mesh->scale = _fit.scale;
    }
    layout();
}

core::Rect PieceTrayUI::area() const {
    const auto [width, height] = screenSize(_context);
    return {-width / 2, height / 2 - _size, width, _size};
}

core::Point PieceTrayUI::centreOf(const JigsawPieceQuad& piece) const {
    return {piece.x + _stripX, piece.y + centreLine()};
}

double PieceTrayUI::centreLine() const {
    return area().centre().y;
}

core::Point PieceTrayUI::slot(std::size_t index) const {
    const auto [column, row] = std::div(static_cast<int>(index), _fit.rows);
    return {column * _gridSize, (row - (_fit.rows - 1) / 2.0) * rowPitch()};
}

// The rows are fitted to the pieces' height, and rows a slot's width apart would reach past both edges of the strip
// where the pieces are wider than high: in a tall window, whose strip holds many rows, the outer ones would lie off
// the window and over the board, where no pull reaches them. So rows lie no farther apart than the strip's height
// shared among them.
double PieceTrayUI::rowPitch() const {
    return std::min(_gridSize, _size / _fit.rows);
}

core::Rect PieceTrayUI::boxOf(const JigsawPieceQuad& piece) const {
    const double width = piece.width * _fit.scale;
    const double height = piece.height * _fit.scale;
    const core::Point centre = centreOf(piece);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

const JigsawPieceQuad* PieceTrayUI::pieceUnder(core::Point point) const {
    const auto found = std::ranges::find_if(_pieces, [&](const JigsawPieceQuad* piece) {
        const core::Rect box = boxOf(*piece);
        return point.x >= box.x && point.x <= box.right() && point.y >= box.y && point.y <= box.bottom();
    });
    return found == _pieces.end() ? nullptr : *found;
}

std::vector<JigsawPieceQuad*>::iterator PieceTrayUI::pieceAt(core::Point point) {
    return std::ranges::find(_pieces, pieceUnder(point));
}

void PieceTrayUI::removeGroup(const JigsawPieceGroup& group) {
    std::erase_if(_pieces, [&](const JigsawPieceQuad* piece) { return piece->group.get() == &group; });
}

// The pitch follows whichever piece comes first, across and down alike.
void PieceTrayUI::layout(bool tween, const JigsawPieceQuad* dontTweenPiece) {
    if (!_pieces.empty()) {
        _gridSize = _pieces.front()->width * _fit.scale;
    }
    std::vector<Move> moves;
    for (JigsawPieceQuad* piece : _pieces) {
        const core::Point to = slot(moves.size());
        moves.push_back({piece, tween && piece != dontTweenPiece ? core::Point{piece->x, piece->y} : to, to});
    }
    const auto step = [this, moves = std::move(moves)](double progress) {
        advance(moves, progress);
        _needsRebuild = true;
    };
    step(0);
    _slotsTween = tween ? _loop.tween({.duration = SLOT_TWEEN_TIME, .onStep = step}) : core::Tween();
    glideIntoLimits();
}

double PieceTrayUI::contentWidth() const {
    return _gridSize * std::ceil(static_cast<double>(_pieces.size()) / _fit.rows);
}

bool PieceTrayUI::scrollable() const {
    return contentWidth() >= area().width;
}

double PieceTrayUI::withinLimits(double x) const {
    if (!scrollable()) {
        return (_gridSize - contentWidth()) / 2;
    }
    return std::max(std::min(x, firstSlotX()), area().right() - contentWidth());
}

double PieceTrayUI::firstSlotX() const {
    return area().x + _gridSize / 2;
}

void PieceTrayUI::setStripX(double x) {
    _stripX = x;
    for (const auto& entity : _entities) {
        entity->x = x;
        entity->y = centreLine();
    }
}

void PieceTrayUI::scrollTo(double x) {
    _stripGlide.cancel();
    setStripX(withinLimits(x));
}

void PieceTrayUI::glideIntoLimits() {
    const auto step = [this, from = _stripX, to = withinLimits(_stripX)](double progress) {
        setStripX(std::lerp(from, to, progress));
    };
    step(0);
    _stripGlide = _loop.tween({.duration = STRIP_GLIDE_TIME, .onStep = step});
}

bool PieceTrayUI::handleTouchDown(int id, core::Point point) {
    if (_press || !area().contains(point)) {
        return false;
    }
    _press = {id, point, _stripX};
    _momentum = 0;
    return true;
}

TrayMove PieceTrayUI::handleTouchMove(int id, core::Point point) {
    if (!_press || _press->id != id) {
        return {};
    }
    const auto [dx, dy] = point - _press->start;
    if (!_press->scrolling) {
        if (std::hypot(dx, dy) <= PRESS_THRESHOLD) {
            return {.taken = true};
        }
        _context.log().trace("Threshold overcome");
        if (!scrollable() || std::abs(dy) > std::abs(dx)) {
            return {.taken = true, .pulled = grab(point)};
        }
        _press->scrolling = true;
    }
    const double before = _stripX;
    scrollTo(_press->stripXAtStart + dx);
    _momentum = (_momentum + _stripX - before) / 2;
    return {.taken = true};
}

JigsawPieceQuad* PieceTrayUI::grab(core::Point point) {
    _context.log().trace("Grab piece");
    const core::Point pressed = std::exchange(_press, std::nullopt)->start;
    auto found = pieceAt(point);
    // A quick pull, or one that began near a small piece's edge, has left its piece by now.
    if (found == _pieces.end()) {
        found = pieceAt(pressed);
    }
    if (found == _pieces.end()) {
        return nullptr;
    }
    JigsawPieceQuad* piece = *found;
    _pieces.erase(found);
    piece->group->setInTray(false);
    layout(true);
    return piece;
}

bool PieceTrayUI::handleTouchUp(int id) {
    const bool followed = _press && _press->id == id;
    if (followed) {
        _press.reset();
    }
    return followed;
}

bool PieceTrayUI::takeBack(JigsawPieceGroup& group, core::Point point) {
    if (group.pieces().size() > 1 || !area().contains(point)) {
        return false;
    }
    JigsawPieceQuad* piece = group.pieces().front();
    const auto under = pieceAt(point);
    _pieces.insert(under == _pieces.end() ? _pieces.begin() : under, piece);
    group.setInTray(true);
    layout(true, piece);
    return true;
}

void PieceTrayUI::update() {
    if (_momentum != 0 && !_press) {
        scrollTo(_stripX + _momentum);
        _momentum *= FRICTION;
        if (std::abs(_momentum) < LEAST_MOMENTUM) {
            _momentum = 0;
        }
    }
    rebuildMeshes();
}

void PieceTrayUI::rebuildMeshes() {
    if (std::exchange(_needsRebuild, false)) {
        for (const auto& mesh : _geometries) {
            mesh->createMesh();
        }
    }
}

}  // namespace jigsaw
