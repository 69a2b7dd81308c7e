/*
 * Opens a second window with a log field above a status line and a row of command buttons, and
 * appends messages to that log. The constructor builds the contents only if the window opened.
 * log() tests the text field rather than the window, so without a window messages are dropped
 * quietly.
 */
#include "qmgamewrapper/controllers/TestHarness.h"

#include "platform/Application.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/controllers/SimpleButton.h"

namespace qmgamewrapper {

using platform::TextField;
using platform::TextFormat;

namespace {

constexpr core::Size WINDOW_SIZE{600, 800};
constexpr core::Rect LOG_AREA{10, 10, 570, 570};
constexpr double BUTTON_PADDING = 4;

const TextFormat LOG_FORMAT{.font = "Arial", .size = 10};
const TextFormat INFO_FORMAT{.font = "Arial", .size = 16, .bold = true};
const TextFormat ERROR_FORMAT{.font = "Arial", .size = 16, .colour = 0xFF0000, .bold = true};

std::shared_ptr<TextField> makeLogField(const platform::Fonts& fonts) {
    auto field = std::make_shared<TextField>(fonts, LOG_FORMAT, "[Sandbox Start]");
    field->mode = TextField::Mode::Selectable;
    field->setPosition(LOG_AREA.topLeft());
    field->setSize(LOG_AREA.size());
    field->setBorder(platform::Colour{});
    return field;
}

std::shared_ptr<platform::Container> makeControls(const platform::Fonts& fonts,
                                                  const std::vector<std::shared_ptr<ICommand>>& commands) {
    auto controls = std::make_shared<platform::Container>();
    // The controls begin where the log area ends, at y = 10 + 570 = 580, which leaves 220 of the
    // window's 800 for them.
    controls->setPosition({0, LOG_AREA.bottom()});
    const auto status = controls->add<TextField>(fonts, INFO_FORMAT, "Ready");

    ButtonLayout row({0, status->size().height}, BUTTON_PADDING);
    for (const auto& command : commands) {
        row.addButton(std::make_shared<SimpleButton>(fonts, command));
    }
    // The row is local to this function; the buttons outlive it because the container now holds
    // them too.
    row.attach(*controls);
    row.layout();
    return controls;
}

}  // namespace

TestHarness::TestHarness(platform::Application& application, const platform::Fonts& fonts,
                         const std::vector<std::shared_ptr<ICommand>>& commands)
    : _winConsole(application.openWindow({.title = "Test console", .size = WINDOW_SIZE, .utility = true})) {
    // Leaving here keeps _txtConsole null, which is what log() checks.
    if (!_winConsole) {
        return;
    }
    _txtConsole = makeLogField(fonts);
    auto& stage = _winConsole->stage();
    stage.setBackgroundColour(0xFFFFFF);
    stage.addChild(makeControls(fonts, commands));
    stage.addChild(_txtConsole);
}

// Defined here because the header only declares Window, and a unique_ptr needs the complete type
// to delete it.
TestHarness::~TestHarness() = default;

void TestHarness::log(std::string_view message, int level) {
    if (_txtConsole) {
        // The line break goes in front, since the field already holds its opening line. Negative
        // levels take the error format as well.
        _txtConsole->appendText("\n" + std::string(message), level == 0 ? std::nullopt : std::optional(ERROR_FORMAT));
        _txtConsole->scrollToEnd();
    }
}

}  // namespace qmgamewrapper
