#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "jigsaw/cutting/CutRecipe.h"
#include "jigsaw/state/Random.h"

namespace zenth {
class ContextManager;
class ZenthTexture;
}  // namespace zenth

namespace jigsaw {

class JigsawPieceQuad;

/// Cuts a picture into pieces a little at a time, and owns them afterwards.
class ISlicerJob {
public:
    using Textures = std::vector<std::shared_ptr<zenth::ZenthTexture>>;
    using Pieces = std::vector<std::shared_ptr<JigsawPieceQuad>>;

    static constexpr core::Duration DEFAULT_TIMEOUT = std::chrono::milliseconds(30);

    virtual ~ISlicerJob() = default;

    [[nodiscard]] virtual bool finished() const = 0;
    /// From 0 to 1.
    [[nodiscard]] virtual double progress() const = 0;
    /// The room for knobs around every piece, in pixels.
    [[nodiscard]] virtual int getMargin() const = 0;
    /// The piece pages of a finished job, uploaded by the first call. They must not outlive the job.
    virtual const Textures& getTextures(zenth::ContextManager& context) = 0;
    /// Row by row; empty until the job has finished.
    [[nodiscard]] virtual const Pieces& getPieces() const = 0;
    /// The shadow page of each piece page.
    virtual const Textures& getDragTextures(zenth::ContextManager& context) = 0;
    [[nodiscard]] virtual double getImageWidth() const = 0;
    [[nodiscard]] virtual double getImageHeight() const = 0;
    /// What the job cuts.
    [[nodiscard]] virtual const CutRecipe& recipe() const = 0;
    /// The cut's generator where the finished cut has left it: the order of the tray goes on from there. Throws
    /// `std::logic_error` before the job has finished.
    [[nodiscard]] virtual Random randomAfterCut() const = 0;
    /// Begins further units of work until the time is up or the job has finished.
    virtual void doWork(core::Duration timeout = DEFAULT_TIMEOUT) = 0;
    /// Releases the pages, their textures and the pieces.
    virtual void dispose() = 0;
};

}  // namespace jigsaw
