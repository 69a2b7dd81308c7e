/*
 * Cuts a puzzle in small units, so that the work can be spread over many calls. Repeated calls of
 * `doWork` carry one state machine from masks through anchors and stamping to packing, and only
 * packing fills the lists of pages and pieces. Textures are made on request from those pages, so
 * both getters return empty lists until then. The pieces refer to cells inside the slicer, so the
 * job must outlive them.
 */
#include "jigsaw/pieces/LiveSlicerJob.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/Numbers.h"
#include "jigsaw/cutting/CellMask.h"
#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "zenth/gpu/ContextManager.h"

namespace jigsaw {
namespace {

/// The steps' shares of the progress; packing has the rest.
constexpr double MASKS_SHARE = 0.5;
constexpr double STAMPING_SHARE = 0.48;
/// Pixels for a shape's soft rim and its shadow, and one for the texture's filtering.
constexpr double RIM_REACH = 6;

zenth::UvRect rectOnPage(const PiecePage::Placement& place, core::Size page) {
    return {place.x / page.width, place.y / page.height, (place.x + place.mask->width()) / page.width,
            (place.y + place.mask->height()) / page.height};
}

// `outer` is in fractions of the picture and the margin in pixels, hence the divisions. With a
// margin of 20 on a picture 800 wide, a left edge at 0 becomes -0.025, so border pieces reach
// outside 0 to 1.
zenth::UvRect rectInPicture(const Bounds& outer, const CutSize& size) {
    const double across = size.margin / size.imageWidth;
    const double down = size.margin / size.imageHeight;
    return {outer.left - across, outer.top - down, outer.right + across, outer.bottom + down};
}

}  // namespace

// The slicer must be initialised before the size, and the size before the stamper, since each
// feeds the next. The clock is kept by reference and must outlive the job; the log is used only
// here.
LiveSlicerJob::LiveSlicerJob(const CutRecipe& recipe, core::Size imageSize, core::Image plugImage,
                             const core::Clock& clock, const core::Log& log)
    : _recipe(recipe),
      _slicer(recipe),
      _size(imageSize.width, imageSize.height, _slicer.width(), _slicer.height()),
      _stamper(std::move(plugImage), _size),
      _clock(clock) {
    log.trace("STEP " + core::formatNumber(_stamper.plugStep()));
}

Random LiveSlicerJob::randomAfterCut() const {
    if (!finished()) {
        throw std::logic_error("The cut has not finished drawing");
    }
    return _slicer.random();
}

const ISlicerJob::Textures& LiveSlicerJob::getTextures(zenth::ContextManager& context) {
    return upload(_textures, &PiecePage::Images::pieces, context);
}

const ISlicerJob::Textures& LiveSlicerJob::getDragTextures(zenth::ContextManager& context) {
    return upload(_dragTextures, &PiecePage::Images::shadows, context);
}

const ISlicerJob::Textures& LiveSlicerJob::upload(Textures& textures, core::ChannelImage PiecePage::Images::* kind,
                                                  zenth::ContextManager& context) {
    // Starts at the first page without a texture, so a repeated call adds nothing. The decoders
    // keep references into `_pages`, which must not grow or shrink while they can still run. The
    // first decoding takes the drawn image away; a later one finds it empty and draws the page
    // again.
    for (Page& page : std::span(_pages).subspan(textures.size())) {
        textures.push_back(context.textureFromDecoder([&page, kind] {
            core::ChannelImage& drawn = page.images.*kind;
            return drawn.empty() ? page.layout.draw().*kind : std::exchange(drawn, {});
        }));
    }
    return textures;
}

// The time is checked only between units, so a call can overrun by one unit, and a timeout of zero
// does nothing. Anchoring and packing are one unit each, however many cells there are.
void LiveSlicerJob::doWork(core::Duration timeout) {
    const core::Duration start = _clock.now();
    while (!finished() && _clock.now() - start < timeout) {
        runUnit();
    }
}

void LiveSlicerJob::runUnit() {
    switch (_step) {
        case Step::Masks:
            return cutNextMask();
        case Step::Anchors:
            _step = Step::Stamping;
            return _stamper.anchorPlugs(_slicer.getCells());
        case Step::Stamping:
            return stampNextColumn();
        case Step::Packing:
            return pack();
        case Step::Finished:
            return;
    }
}

void LiveSlicerJob::cutNextMask() {
    auto& cells = _slicer.getCells();
    JigsawCell& cell = cells[_nextCell++];
    // Draws on the slicer's shared random numbers, so the order of the cells affects the cut and
    // what `randomAfterCut` returns.
    cell.cacheConnections(_slicer.random());
    cell.bitmap = makeCellMask(cell, _size);
    _percentDone = static_cast<double>(_nextCell) / cells.size() * MASKS_SHARE;
    if (_nextCell == cells.size()) {
        _step = Step::Anchors;
    }
}

void LiveSlicerJob::stampNextColumn() {
    _stamper.stampNextColumn();
    // Half the columns stamped gives 0.5 + 0.5 * 0.48 = 0.74, and all of them 0.98; packing sets
    // the last step to 1.
    _percentDone = std::min(1.0, MASKS_SHARE + _stamper.progress() * STAMPING_SHARE);
    if (_stamper.finished()) {
        _step = Step::Packing;
    }
}

void LiveSlicerJob::pack() {
    std::vector<PiecePage> pages(1);
    for (const JigsawCell& cell : _slicer.getCells()) {
        // Only the newest page is tried, even if an older one has room. That keeps the placements
        // in cell order, on which `addPage` relies to match them with cells.
        if (!pages.back().place(cell.bitmap)) {
            pages.emplace_back().place(cell.bitmap);
        }
    }
    for (const PiecePage& page : pages) {
        addPage(page);
    }
    for (const auto& piece : _pieces) {
        piece->assignPlugs(_pieces);
    }
    // From here on the masks only answer touches, and draw the pages again after a lost context.
    for (JigsawCell& cell : _slicer.getCells()) {
        cell.bitmap.pack();
    }
    _percentDone = 1;
    _step = Step::Finished;
}

void LiveSlicerJob::addPage(const PiecePage& page) {
    const core::Size pageSize{PiecePage::SIDE, static_cast<double>(page.height())};
    for (const auto& place : page.placements()) {
        addPiece(_slicer.getCells()[_pieces.size()], rectOnPage(place, pageSize));
    }
    _pages.push_back({page, page.draw()});
}

void LiveSlicerJob::addPiece(const JigsawCell& cell, const zenth::UvRect& onPage) {
    JigsawPieceQuad& piece = *_pieces.emplace_back(std::make_shared<JigsawPieceQuad>(cell));
    // The page itself is added after its pieces, so the present count is its index.
    piece.textureIndex = _pages.size();
    piece.setUvs(onPage);
    piece.uv2 = rectInPicture(cell.outer, _size);
    piece.width = cell.bitmap.width();
    piece.height = cell.bitmap.height();
    // Clipped to the quad, because a larger area would show neighbouring shapes on the page.
    piece.painted = cell.bitmap.bounds().inflated(RIM_REACH, RIM_REACH).intersected({0, 0, piece.width, piece.height});
    // With a left edge of 0.25, a picture 800 wide and a mask 240 wide, the centre lies at 200 +
    // 120 = 320. The margin is already counted, as the mask includes it.
    piece.finalPosition = {cell.outer.left * _size.imageWidth + piece.width / 2,
                           cell.outer.top * _size.imageHeight + piece.height / 2};
    piece.imageMargin = _size.margin;
    JigsawPieceGroup::create(piece);
}

// Textures go before the pages that their decoders refer to. The lists are emptied as they are
// disposed of, so a second call finds nothing to do.
void LiveSlicerJob::dispose() {
    for (Textures* textures : {&_textures, &_dragTextures}) {
        for (const auto& texture : std::exchange(*textures, {})) {
            texture->dispose();
        }
    }
    _pages.clear();
    _pieces.clear();
}

}  // namespace jigsaw
