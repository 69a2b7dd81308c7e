#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "jigsaw/pieces/Assets.h"
#include "jigsaw/pieces/ISlicerJob.h"
#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "zenth/materials/AlphaTexturedMaterial.h"
#include "zenth/scenegraph/DisplayList.h"

namespace jigsaw {

/// What the player sees of a win: the puzzle glides into the middle, the clean picture fades in over it, and the
/// tray says that it is complete.
class WinSequence {
public:
    WinSequence(zenth::ContextManager& context, core::EventLoop& loop, Assets assets, const ISlicerJob& job,
                std::shared_ptr<zenth::ZenthTexture> picture, double traySize);
    WinSequence(const WinSequence&) = delete;
    WinSequence& operator=(const WinSequence&) = delete;

    /// Empty until the sequence starts.
    [[nodiscard]] const std::shared_ptr<zenth::DisplayList>& getLayer() const { return _winLayer; }
    /// The sequence has gone far enough for a tap to leave it.
    [[nodiscard]] bool tapToWin() const { return _tapToWin; }

    /// The group's glide calls back: end it before the sequence is destroyed.
    void start(JigsawPieceGroup& puzzle);
    /// The board's height in its own units, which are those of the tray's size and of the puzzle.
    void handleRescale(double boardHeight);

private:
    void addWinCover();
    void addTapToWin();

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    Assets _assets;
    core::Size _pictureSize;
    double _margin;
    double _traySize;
    double _boardHeight;
    std::shared_ptr<zenth::DisplayList> _winLayer;
    std::shared_ptr<zenth::AlphaTexturedMaterial> _winMat;
    std::shared_ptr<zenth::Entity> _words;
    bool _tapToWin = false;
    core::Tween _fade;
    core::Timer _nextStep;
};

}  // namespace jigsaw
