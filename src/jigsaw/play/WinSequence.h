#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "jigsaw/pieces/Assets.h"
#include "jigsaw/pieces/ISlicerJob.h"
#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "jigsaw/play/PieceTrayUI.h"
#include "zenth/materials/AlphaTexturedMaterial.h"
#include "zenth/scenegraph/DisplayList.h"

namespace jigsaw {

/// What the player sees of a win: the puzzle glides into the middle, the clean picture fades in over it, and the
/// tray says that it is complete, in words at their own size in pixels over the middle of the strip.
class WinSequence {
public:
    /// `traySize` is in the board's units, as is the puzzle; the words go in front of all else in `trayLayer`.
    WinSequence(zenth::ContextManager& context, core::EventLoop& loop, Assets assets, const ISlicerJob& job,
                std::shared_ptr<zenth::ZenthTexture> picture, double traySize, const PieceTrayUI& tray,
                std::shared_ptr<zenth::DisplayList> trayLayer);
    WinSequence(const WinSequence&) = delete;
    WinSequence& operator=(const WinSequence&) = delete;

    /// Empty until the sequence starts.
    [[nodiscard]] const std::shared_ptr<zenth::DisplayList>& getLayer() const { return _winLayer; }
    /// Null until they show.
    [[nodiscard]] const std::shared_ptr<zenth::Entity>& words() const { return _words; }
    /// The sequence has gone far enough for a tap to leave it.
    [[nodiscard]] bool tapToWin() const { return _tapToWin; }

    /// The group's glide calls back: end it before the sequence is destroyed.
    void start(JigsawPieceGroup& puzzle);
    /// Keeps the words over the middle of the tray.
    void handleRescale();

private:
    void addWinCover();
    void addTapToWin();

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    Assets _assets;
    core::Size _pictureSize;
    double _margin;
    double _traySize;
    const PieceTrayUI& _tray;
    std::shared_ptr<zenth::DisplayList> _trayLayer;
    std::shared_ptr<zenth::DisplayList> _winLayer;
    std::shared_ptr<zenth::AlphaTexturedMaterial> _winMat;
    std::shared_ptr<zenth::Entity> _words;
    bool _tapToWin = false;
    core::Tween _fade;
    core::Timer _nextStep;
};

}  // namespace jigsaw
