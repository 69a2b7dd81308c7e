/*
 * Plays the end of a puzzle as a chain of callbacks on the event loop. The end of the glide adds
 * the cover and starts its fade, a timer then brings the words, and a last timer lets a tap count.
 * The callbacks hold `this`, so the glide, which the group runs, must not outlive the object.
 */
#include "jigsaw/play/WinSequence.h"

#include "jigsaw/play/Layers.h"
#include "zenth/primitives/Quad.h"
#include "zenth/primitives/SimpleQuadBatch.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

constexpr auto GLIDE_TIME = 500ms;
// The fade outlasts the waits: counted from the start of the glide, a tap counts after 0.5 + 1 + 1
// = 2.5 seconds, while the fade ends at 4.5.
constexpr auto FADE_TIME = 4s;
/// From the start of the fade to the words, and from the words until a tap counts.
constexpr auto WORDS_DELAY = 1s;
constexpr auto TAP_DELAY = 1s;

}  // namespace

WinSequence::WinSequence(zenth::ContextManager& context, core::EventLoop& loop, Assets assets, const ISlicerJob& job,
                         std::shared_ptr<zenth::ZenthTexture> picture, double traySize, const PieceTrayUI& tray,
                         std::shared_ptr<zenth::DisplayList> trayLayer)
    : _context(context),
      _loop(loop),
      _assets(assets),
      _pictureSize{job.getImageWidth(), job.getImageHeight()},
      _margin(job.getMargin()),
      _traySize(traySize),
      _tray(tray),
      _trayLayer(std::move(trayLayer)),
      _winLayer(makeLayer()),
      _winMat(std::make_shared<zenth::AlphaTexturedMaterial>(std::move(picture), context)) {}

void WinSequence::start(JigsawPieceGroup& puzzle) {
    // For a picture of 800 by 600, a margin of 20 and a tray of 100 this is (-420, -370). Adding
    // the margin and half the picture gives (0, -50), the centre at which `addWinCover` puts its
    // quad.
    const core::Point aboveTheTray{-_pictureSize.width / 2 - _margin,
                                   -_pictureSize.height / 2 - _margin - _traySize / 2};
    puzzle.glideTo(aboveTheTray, GLIDE_TIME, _loop, [this] { addWinCover(); });
}

void WinSequence::addWinCover() {
    const auto quad = std::make_shared<zenth::Quad>(_context, _pictureSize.width, _pictureSize.height, _winMat);
    _winLayer->add(quad)->y = -_traySize / 2;
    // Set before the first step of the tween, so that the cover is not drawn opaque for a moment.
    _winMat->alpha = 0;
    _fade = _loop.tween({.duration = FADE_TIME, .onStep = [this](double progress) { _winMat->alpha = progress; }});
    _nextStep = _loop.after(WORDS_DELAY, [this] { addTapToWin(); });
}

void WinSequence::addTapToWin() {
    _nextStep = _loop.after(TAP_DELAY, [this] { _tapToWin = true; });

    const zenth::TextureAtlas parts(Assets::textPartMap());
    const auto* words = parts.getTexture("puzzle_complete");
    const auto mesh = std::make_shared<zenth::SimpleQuadBatch>(_context);
    mesh->material = materialOf(_assets, &Assets::textParts, _context);
    mesh->addQuad(zenth::SimpleQuad::fromTextureAtlasPart(words));
    mesh->createMesh();
    _words = _trayLayer->add(mesh);
    handleRescale();
}

void WinSequence::handleRescale() {
    // A resize may come before the words exist; `addTapToWin` calls this itself to place them.
    if (_words) {
        _words->y = _tray.area().centre().y;
    }
}

}  // namespace jigsaw
