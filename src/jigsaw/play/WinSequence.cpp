#include "jigsaw/play/WinSequence.h"

#include <algorithm>

#include "jigsaw/play/Layers.h"
#include "zenth/primitives/Quad.h"
#include "zenth/primitives/SimpleQuadBatch.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

constexpr auto GLIDE_TIME = 500ms;
constexpr auto FADE_TIME = 4s;
/// From the start of the fade to the words, and from the words until a tap counts.
constexpr auto WORDS_DELAY = 1s;
constexpr auto TAP_DELAY = 1s;
/// The tray's height in a window of 1280 x 750, for which the words are drawn. In a taller tray they grow alike, as far
/// as this share of the picture's width leaves room.
constexpr double WORDS_TRAY = 148;
constexpr double WORDS_MOST_OF_THE_WIDTH = 0.8;

}  // namespace

WinSequence::WinSequence(zenth::ContextManager& context, core::EventLoop& loop, Assets assets, const ISlicerJob& job,
                         std::shared_ptr<zenth::ZenthTexture> picture, double traySize)
    : _context(context),
      _loop(loop),
      _assets(assets),
      _pictureSize{job.getImageWidth(), job.getImageHeight()},
      _margin(job.getMargin()),
      _traySize(traySize),
      _boardHeight(screenSize(context).height),
      _winLayer(makeLayer()),
      _winMat(std::make_shared<zenth::AlphaTexturedMaterial>(std::move(picture), context)) {}

void WinSequence::start(JigsawPieceGroup& puzzle) {
    const core::Point aboveTheTray{-_pictureSize.width / 2 - _margin,
                                   -_pictureSize.height / 2 - _margin - _traySize / 2};
    puzzle.glideTo(aboveTheTray, GLIDE_TIME, _loop, [this] { addWinCover(); });
}

void WinSequence::addWinCover() {
    const auto quad = std::make_shared<zenth::Quad>(_context, _pictureSize.width, _pictureSize.height, _winMat);
    _winLayer->add(quad)->y = -_traySize / 2;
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
    _words = _winLayer->add(mesh);
    if (words) {
        const double roomy = WORDS_MOST_OF_THE_WIDTH * _pictureSize.width / words->nativeWidth;
        _words->setScale(std::max(1.0, std::min(_traySize / WORDS_TRAY, roomy)));
    }
    handleRescale(_boardHeight);
}

void WinSequence::handleRescale(double boardHeight) {
    _boardHeight = boardHeight;
    if (_words) {
        _words->y = (_boardHeight - _traySize) / 2;
    }
}

}  // namespace jigsaw
