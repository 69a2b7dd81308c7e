/*
 * Collects the debug log's console lines in a text field that is created with the first line.
 * Lines are added at the end, clicks remove text from the front, and the field is visible only
 * while it has text.
 */
#include "qmgamewrapper/settings/DebugConsole.h"

#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

namespace {

constexpr core::Size CONSOLE_SIZE{600, 600};
constexpr int CHARACTERS_PER_CLICK = 500;

std::string_view withoutFirstCharacters(std::string_view utf8, int count) {
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the cut never
        // splits a character. Dropping two from "aéb" leaves "b", although "é" takes two bytes.
        const bool beginsCharacter = (utf8[index] & 0xC0) != 0x80;
        if (beginsCharacter && count-- == 0) {
            return utf8.substr(index);
        }
    }
    // Reached when the text has no more than `count` characters. With 1200, three clicks leave
    // 700, 200 and none, and the last one hides the field.
    return {};
}

}  // namespace

DebugConsole::DebugConsole(DebugLog& debug, platform::Container& parent, const platform::Fonts& fonts)
    : _parent(parent), _fonts(fonts) {
    _listeners += debug.consoleLine.connect([this](std::string_view line) { append(line); });
}

void DebugConsole::append(std::string_view line) {
    if (!_field) {
        setupTextDebug();
    }
    _field->appendText(std::string(line) + "\n");
    _field->setVisible(true);
}

void DebugConsole::setupTextDebug() {
    _field = _parent.add<platform::TextField>(_fonts, platform::TextFormat{.colour = 0xFF0000});
    _field->name = "debugConsole";
    _field->setSize(CONSOLE_SIZE);
    _field->setWordWrap(true);
    _field->setBackground(platform::Colour{0xFFFFFF});
    _listeners += _field->clicked.connect([this](platform::PointerEvent&) { hideText(); });
}

void DebugConsole::hideText() {
    const std::string rest(withoutFirstCharacters(_field->text(), CHARACTERS_PER_CLICK));
    _field->setText(rest);
    _field->setVisible(!rest.empty());
}

}  // namespace qmgamewrapper
