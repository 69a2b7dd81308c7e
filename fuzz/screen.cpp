/*
 * Builds a screen from the input, runs two frames, then clicks and types on it. A `ScreenError` is
 * a proper refusal and ends the run; anything else that is thrown is a finding.
 */
#include "platform/display/Screen.h"

#include "core/Log.h"
#include "fuzz/frame/Fakes.h"
#include "platform/display/Stage.h"
#include "platform/io/Pack.h"

namespace fuzz {

/// The input is a "screen.xml". A screen that loads is shown, animated and clicked.
void screen(core::ByteView input) {
    using Phase = platform::PointerEvent::Phase;
    // Outlives the stage, whose content was built with its loop.
    support::VirtualLoop time;
    const SquareFonts fonts;
    const BlankImages images;
    const core::Log unheard;
    const auto stage = std::make_shared<platform::Stage>(core::Size{1024, 600});
    const platform::Pack pack{{{"screen.xml", {input.begin(), input.end()}}, {"a.png", {}}}};
    try {
        stage->addChild(platform::ScreenLoader(time.loop, fonts, images, unheard, {1024, 600}).build(pack));
    } catch (const platform::ScreenError&) {
        return;
    }
    time.runFrames(2);
    for (const auto phase : {Phase::Move, Phase::Down, Phase::Up}) {
        stage->sendPointer(phase, platform::PointerEvent::MOUSE_ID, {10, 10});
    }
    // Typed after the click, which may have given a text field the focus.
    stage->sendText("typed");
    (void)stage->takeDamage();
}

}  // namespace fuzz
