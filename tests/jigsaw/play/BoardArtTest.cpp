/*
 * Follows the textures of the board art through their life by counting those of the context: made
 * after a delay, handed out again on later requests, and made anew once the context has released
 * them.
 */
#include <gtest/gtest.h>

#include "engine_support/TestEngine.h"
#include "jigsaw/play/BoardArt.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using enum BoardArt::Part;

// A play scene that leaves releases every texture of the context, these too.
TEST(BoardArt, IsMadeWhileTheMenusShowKeptForTheNextBoardAndMadeAgainOnceReleased) {
    support::TestEngine engine;
    zenth::ContextManager& context = engine.context();
    const int before = engine.game.stats().ctxTextures;
    BoardArt art(engine.platform.images(), engine.platform.loop);

    art.prepareSoon(context);
    // One millisecond short of the delay nothing may have been made yet.
    engine.platform.advance(BoardArt::PREPARING_DELAY - 1ms);
    EXPECT_EQ(engine.game.stats().ctxTextures, before);
    engine.platform.advance(1ms);
    EXPECT_EQ(engine.game.stats().ctxTextures, before + 3);

    const auto background = art.get(Background, context);
    ASSERT_TRUE(background->uploaded());
    EXPECT_EQ(art.get(Background, context), background);
    EXPECT_NE(art.get(PieceTray, context), background);

    context.disposeAll(/*includePrograms=*/false, /*includeBitmapDatas=*/true);
    const auto again = art.get(Background, context);
    EXPECT_NE(again, background);
    EXPECT_TRUE(again->uploaded());
    // Just one more than at the start: the release took all three, and asking for the background
    // brings back that part alone.
    EXPECT_EQ(engine.game.stats().ctxTextures, before + 1);
}

}  // namespace
}  // namespace jigsaw
