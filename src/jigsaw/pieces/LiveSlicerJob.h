#pragma once

#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "core/Image.h"
#include "core/Log.h"
#include "jigsaw/cutting/CutSize.h"
#include "jigsaw/cutting/JigsawSlicer.h"
#include "jigsaw/cutting/PiecePage.h"
#include "jigsaw/cutting/PlugStamper.h"
#include "jigsaw/pieces/ISlicerJob.h"
#include "zenth/primitives/SimpleQuad.h"

namespace jigsaw {

/// Cuts in four steps: a mask for each cell, the plugs' anchors, the knobs and holes, and the pages and pieces.
class LiveSlicerJob final : public ISlicerJob {
public:
    /// `imageSize` is the picture as it is shown on the board; `plugImage` is `Assets::plug`.
    LiveSlicerJob(const CutRecipe& recipe, core::Size imageSize, core::Image plugImage, const core::Clock& clock,
                  const core::Log& log);
    LiveSlicerJob(const LiveSlicerJob&) = delete;
    LiveSlicerJob& operator=(const LiveSlicerJob&) = delete;

    [[nodiscard]] bool finished() const override { return _step == Step::Finished; }
    [[nodiscard]] double progress() const override { return _percentDone; }
    [[nodiscard]] int getMargin() const override { return _size.margin; }
    const Textures& getTextures(zenth::ContextManager& context) override;
    [[nodiscard]] const Pieces& getPieces() const override { return _pieces; }
    const Textures& getDragTextures(zenth::ContextManager& context) override;
    [[nodiscard]] double getImageWidth() const override { return _size.imageWidth; }
    [[nodiscard]] double getImageHeight() const override { return _size.imageHeight; }
    [[nodiscard]] const CutRecipe& recipe() const override { return _recipe; }
    [[nodiscard]] Random randomAfterCut() const override;
    void doWork(core::Duration timeout = DEFAULT_TIMEOUT) override;
    void dispose() override;

private:
    enum class Step { Masks, Anchors, Stamping, Packing, Finished };

    struct Page {
        PiecePage layout;
        /// Only until they are uploaded: after a lost context they are drawn again.
        PiecePage::Images images;
    };

    const Textures& upload(Textures& textures, core::ChannelImage PiecePage::Images::* kind,
                           zenth::ContextManager& context);
    void runUnit();
    void cutNextMask();
    void stampNextColumn();
    void pack();
    void addPage(const PiecePage& page);
    void addPiece(const JigsawCell& cell, const zenth::UvRect& onPage);

    CutRecipe _recipe;
    JigsawSlicer _slicer;
    CutSize _size;
    PlugStamper _stamper;
    const core::Clock& _clock;
    Step _step = Step::Masks;
    std::size_t _nextCell = 0;
    double _percentDone = 0;
    std::vector<Page> _pages;
    Textures _textures;
    Textures _dragTextures;
    Pieces _pieces;
};

}  // namespace jigsaw
