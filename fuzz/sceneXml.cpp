/*
 * Wraps the input as a scene in a pack, builds a live picture from it and takes the picture
 * through update, snap, win and disposal. The GPU context is lost throughout, so drawing data is
 * prepared but not uploaded. Any exception that escapes is a finding, and so is a first layer that
 * does not clear its texture.
 */
#include "core/RandomSource.h"
#include "fuzz/frame/Fakes.h"
#include "fuzz/frame/Target.h"
#include "jigsaw/pictures/LivePictureFactory.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "platform/io/Pack.h"
#include "platform/io/Stores.h"
#include "support/FakeAudio.h"
#include "zenth/particles/ParticleLibrary.h"

namespace fuzz {
namespace {

// Supplies the other files that a scene can name, so that inputs get past looking them up. The
// pictures are empty because `BlankImages` decodes any bytes; the map and the particle files are
// small but filled in.
platform::Pack packWith(core::ByteView scene) {
    return {{{"scene0.xml", {scene.begin(), scene.end()}},
             {"a.png", {}},
             {"s-1.png", {}},
             {"s-background.png", {}},
             {"clouds.map", core::toBytes(":8x8\ncloud_0,0,0,4,4")},
             {"s.particles", core::toBytes(R"({"spark": {}})")},
             {"s.emitters", core::toBytes(R"([{"particle": "spark", "perFrame": 3}])")}}};
}

}  // namespace

/// The input is a scene file, whose picture is taken through its whole life.
void sceneXml(core::ByteView input) {
    // Declared first, so that its context, loop and log outlast everything built on them.
    EngineWithoutGpu engine;
    const BlankImages images;
    SquareFonts fonts;
    support::FakeAudio audio;
    core::RandomSource random(1);
    platform::Stores stores({}, engine.log);
    const jigsaw::GameVars vars(stores, engine.log);
    zenth::ParticleLibrary particles(random, engine.log);
    jigsaw::AssetLibrary assets(images, audio, fonts, engine.log);
    assets.registerPack(packWith(input));

    const jigsaw::LivePictureFactory factory({assets, vars, images, engine.loop, random, particles});
    const auto picture = factory.create(engine.context, 0, 1, 1);
    require(picture->getLayers().at(0)->renderSettings.clearRT, "Every picture clears its texture");
    picture->update();
    picture->onSnap();
    // Lets frames pass between the snap and the win, for whatever the snap has set going.
    engine.runFrames();
    picture->onWin();
    picture->dispose();
}

}  // namespace fuzz
