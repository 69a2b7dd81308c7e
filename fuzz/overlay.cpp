/*
 * Takes an overlay through registration, display, a click and a change of location, on virtual
 * time and with fake fonts and images. It states no promise of its own, so a finding is a crash, a
 * hang or an exception that escapes.
 */
#include "fuzz/frame/Fakes.h"
#include "platform/display/Stage.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "support/HostFixture.h"
#include "support/TemporaryFolder.h"

namespace fuzz {

/// The input is the XML of the overlay "o", which is shown at "main_menu", clicked and hidden again.
void overlay(core::ByteView input) {
    using namespace qmgamewrapper;
    using Phase = platform::PointerEvent::Phase;
    const support::TemporaryFolder folder;
    // The input becomes "o.xml" in a real pack file, so it is read the way a shipped overlay is.
    // "a.png" may be empty, since `BlankImages` never looks at the bytes.
    folder.write("o.pak",
                 core::asText(platform::Pack{{{"o.xml", {input.begin(), input.end()}}, {"a.png", {}}}}.serialise()));

    // Declared before all that is given its loop or log, so that it is destroyed after them.
    support::VirtualLoop time;
    SquareFonts fonts;
    const BlankImages images;
    const auto stage = std::make_shared<platform::Stage>(core::Size{1280, 750});
    support::HostFixture host(time.log, *stage, {{"stg", "noScaleForced"}});
    // The value names itself twice, so expanding it over and over would double it each time: 2, 4,
    // 8 references.
    host.config.set("loop", "{loop}{loop}");
    const FileStorage files({.application = folder.path(), .storage = folder / "none"});
    AssetLibrary assets(time.loop, time.log, files, images, fonts);
    ActionManager actions(time.log);
    OverlayManager overlays({host.hostStage, fonts, assets, host.config, actions, time.log, host.debug},
                            {[](const std::string&) {}, [] {}, [] {}, [] {}});

    overlays.registerOverlay("o");
    time.settle();
    overlays.checkOverlaysWithGameLocation("main_menu");
    // The last move comes after the click, which may have changed what lies under the pointer.
    for (const auto phase : {Phase::Move, Phase::Down, Phase::Up, Phase::Move}) {
        stage->sendPointer(phase, platform::PointerEvent::MOUSE_ID, {10, 10});
    }
    overlays.checkOverlaysWithGameLocation("playing");
    (void)stage->takeDamage();
}

}  // namespace fuzz
