/*
 * Shows the engine's counters in a second window, rewritten as text in each frame, beside a button
 * that packs the test application and sends it to a device. The stats are held by reference and
 * must outlive this object. The frame and click callbacks capture this and are held in _listeners,
 * the last member, which is therefore destroyed before the text field and the compiler they use.
 */
#include "zenth/devtools/DebuggingWindow.h"

#include <fmt/core.h>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace zenth {
namespace {

constexpr core::Size WINDOW_SIZE{600, 400};
constexpr core::Point WINDOW_POSITION{2000, 0};
constexpr std::uint32_t BACKGROUND_COLOUR = 0x111321;
constexpr core::Size TEXT_SIZE{500, 300};
constexpr core::Rect PUBLISH_BUTTON{10, 300, 100, 30};
constexpr platform::Colour PUBLISH_COLOUR{0xFF0000};

std::string describe(const ZenthStats& stats) {
    // Pads the label to 21 characters so that the values line up in the fixed-width font: "Draw:"
    // is followed by 16 spaces.
    const auto line = [](std::string_view label, int value) { return fmt::format("{:21}{}\n", label, value); };
    std::string text = fmt::format("FPS:\t\t\t\t\t{}\n", stats.fps);
    text += line("Draw:", stats.drawCalls);
    text += line("Material Switches:", stats.materialSwitches);
    text += line("Program Switches:", stats.programSwitches);
    text += line("Texture Switches:", stats.textureChanges);
    text += line("Constant Changes:", stats.constantChanges);
    text += " ----- Context ----- \n";
    text += line("Textures:", stats.ctxTextures);
    text += line("Buffers:", stats.ctxBuffers);
    text += line("Programs:", stats.ctxPrograms);
    return text;
}

}  // namespace

DebuggingWindow::DebuggingWindow(platform::Application& application, const platform::Fonts& fonts,
                                 const ZenthStats& stats, const PackagingServices& packaging)
    : _stats(stats),
      _packaging(packaging),
      _window(application.openWindow(
          {.title = "[ZenthEngine] Debug Window", .size = WINDOW_SIZE, .position = WINDOW_POSITION})) {
    if (_window) {
        createWindow(fonts);
    }
}

void DebuggingWindow::createWindow(const platform::Fonts& fonts) {
    platform::Stage& stage = _window->stage();
    stage.setBackgroundColour(BACKGROUND_COLOUR);

    _text = stage.add<platform::TextField>(fonts,
                                           platform::TextFormat{.font = "Courier New", .size = 12, .colour = 0xFFFFFF});
    _text->setSize(TEXT_SIZE);
    _text->setWordWrap(true);
    _listeners += _packaging.loop.onFrame([this] { _text->setText(describe(_stats)); });

    const auto button = stage.add<platform::Shape>(PUBLISH_BUTTON, PUBLISH_COLOUR);
    button->handCursor = true;
    _listeners += button->clicked.connect([this](platform::PointerEvent& /*click*/) { publishToDevice(); });
}

void DebuggingWindow::publishToDevice() {
    // Where external processes are not supported, a click leaves the trace line and builds no
    // compiler.
    const bool supported = _packaging.processes.supported();
    _packaging.log.trace(fmt::format("External processes supported: {}", supported));
    if (supported) {
        // A second click destroys the earlier compiler, with its process handle and pending log
        // restart, and begins again from packing.
        _compiler.emplace(_packaging, "ZenthEngine Test App");
        // Has to be set by the time packaging ends, since the exit callback reads it to decide
        // whether to go on to the device.
        _compiler->installOnDevice = true;
        _compiler->pack();
    }
}

}  // namespace zenth
