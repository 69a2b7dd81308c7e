/*
 * Lays out, scrolls and edits the text of one field. Changes to the text, format, size or wrapping
 * go through `relayout`, which drops the cached measurement and repaints. The user's edits go
 * through `replaceSelection`, which works on the bytes between `_anchor` and `_caret`; `moveCaret`
 * then sets both and scrolls sideways to keep the caret in view. Both are byte offsets into UTF-8
 * text and have to stand at the start of a character.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "core/Text.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

constexpr double LINES_PER_NOTCH = 3;
constexpr std::size_t MAX_TYPED_BYTES = 1024;

bool continuesCharacter(std::string_view text, std::size_t index) {
    return index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0U) == 0x80U;
}

// Steps back over continuation bytes: in a text of one two-byte character, 2 goes to 1, which
// continues it, and then to 0.
std::size_t characterBefore(std::string_view text, std::size_t index) {
    do {
        if (index == 0) {
            return 0;
        }
        --index;
    } while (continuesCharacter(text, index));
    return index;
}

std::size_t characterAfter(std::string_view text, std::size_t index) {
    do {
        if (index >= text.size()) {
            return index;
        }
        ++index;
    } while (continuesCharacter(text, index));
    return index;
}

double alignedShare(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 0.5 : 1;
}

}  // namespace

TextField::TextField(const Fonts& fonts, TextFormat format, std::string_view text)
    : _fonts(fonts),
      _block{.text = core::toValidUtf8(text), .format = std::move(format)},
      _wheelScrolling(wheel.connect([this](const PointerEvent& event) {
          if (mode != Mode::Label) {
              scrollTo(_scroll + event.wheel * (LINES_PER_NOTCH * _block.format.size));
          }
      })) {}

// The edit may change the field's bounds, so it is invalidated both before and after. `viewSize`
// is read only when a size is set, so the wrap width never depends on the outdated `_textSize`.
template <class Edit>
void TextField::relayout(Edit edit) {
    invalidate();
    edit();
    _block.wrapWidth = _size && _wordWrap ? std::optional(viewSize().width) : std::nullopt;
    _textSize.reset();
    invalidate();
}

void TextField::setText(std::string_view text) {
    // An equal text keeps the caret and the scroll position, but formatted runs still have to be
    // dropped.
    if (text == _block.text && _block.runs.empty()) {
        return;
    }
    relayout([&] {
        _block.text = core::toValidUtf8(text);
        _block.runs.clear();
        _caret = _anchor = _block.text.size();
        _scroll = {};
    });
}

void TextField::appendText(std::string_view text, const std::optional<TextFormat>& format) {
    relayout([&] {
        // Run offsets are taken from the converted text, whose length can differ from that of the
        // argument.
        const auto begin = _block.text.size();
        _block.text += core::toValidUtf8(text);
        if (format) {
            _block.runs.push_back({begin, _block.text.size(), *format});
        }
    });
}

void TextField::setFormat(TextFormat format) {
    relayout([&] { _block.format = std::move(format); });
}

core::Size TextField::size() const {
    if (_size) {
        return *_size;
    }
    return {textSize().width + 2 * GUTTER, textSize().height + 2 * GUTTER};
}

void TextField::setSize(core::Size size) {
    relayout([&] { _size = size; });
}

void TextField::setWordWrap(bool wrap) {
    relayout([&] { _wordWrap = wrap; });
}

core::Size TextField::textSize() const {
    if (!_textSize) {
        _textSize = _fonts.measure(_block);
    }
    return *_textSize;
}

void TextField::scrollToEnd() {
    scrollTo({_scroll.x, textSize().height});
}

core::Point TextField::textOrigin() const {
    core::Point origin{GUTTER, GUTTER};
    if (!_block.wrapWidth) {
        origin.x += std::max(viewSize().width - textSize().width, 0.0) * alignedShare(_block.format.align);
    }
    if (_verticallyCentred) {
        // A text taller than the view overflows equally at both ends: 30 in a view of 20 starts 5
        // above it. `scrollTo` therefore holds y at 0 for a centred field.
        origin.y += (viewSize().height - textSize().height) / 2;
    }
    return origin - _scroll;
}

std::optional<core::Rect> TextField::caret() const {
    if (mode != Mode::Editable || !focused()) {
        return std::nullopt;
    }
    return core::Transform{.offset = textOrigin()}.apply(_fonts.caretAt(_block, _caret));
}

TextField::Selection TextField::selection() const {
    return focused() ? Selection{std::min(_anchor, _caret), std::max(_anchor, _caret)} : Selection{};
}

bool TextField::focused() const {
    return stage() && stage()->focus() == this;
}

core::Size TextField::viewSize() const {
    return {std::max(size().width - 2 * GUTTER, 0.0), std::max(size().height - 2 * GUTTER, 0.0)};
}

void TextField::scrollTo(core::Point scroll) {
    const double maxX = std::max(textSize().width - viewSize().width, 0.0);
    const double maxY = _verticallyCentred ? 0 : std::max(textSize().height - viewSize().height, 0.0);
    change(_scroll, {std::clamp(scroll.x, 0.0, maxX), std::clamp(scroll.y, 0.0, maxY)});
}

void TextField::moveCaret(std::size_t index, bool extendSelection) {
    _caret = std::min(index, _block.text.size());
    if (!extendSelection) {
        _anchor = _caret;
    }
    const double x = _fonts.caretAt(_block, _caret).x;
    // Scrolls no further than needed: with a view 100 wide and no scroll, a caret at 130 gives 30,
    // and one at 80 leaves it at 0.
    scrollTo({std::clamp(_scroll.x, x - viewSize().width, x), _scroll.y});
    invalidate();
}

void TextField::pointAt(core::Point stagePoint, bool extendSelection) {
    moveCaret(_fonts.indexAt(_block, transformToStage().invert(stagePoint) - textOrigin()), extendSelection);
}

void TextField::replaceSelection(std::string_view text) {
    auto typed = core::toValidUtf8(text);
    // Drops line breaks and tabs from pasted text, which keeps editing on one line. The unsigned
    // type matters: bytes of multi-byte characters would be negative as signed ones and go too.
    std::erase_if(typed, [](unsigned char c) { return c < ' '; });
    const auto [begin, end] = selection();
    // Input that does not fit is refused whole, not cut: at 1020 bytes with 10 selected, 14 more
    // are taken and 15 are not. Deleting is exempt, so a longer text set by the program can still
    // be shortened.
    const bool tooLong = !typed.empty() && _block.text.size() - (end - begin) + typed.size() > MAX_TYPED_BYTES;
    if (mode != Mode::Editable || tooLong || (typed.empty() && begin == end)) {
        return;
    }
    relayout([&] {
        _block.text.replace(begin, end - begin, typed);
        _block.runs.clear();
    });
    moveCaret(begin + typed.size());
    edited.emit();
}

void TextField::erase(std::size_t upTo) {
    // Without a selection, the character next to the caret is selected first. At either end of the
    // text `upTo` equals the caret, and nothing happens. The mode is tested here too, or a
    // selectable field would be left with that selection.
    if (_anchor == _caret && mode == Mode::Editable) {
        _anchor = upTo;
    }
    replaceSelection("");
}

void TextField::pressKey(int keyCode) {
    switch (keyCode) {
        case keys::BACKSPACE:
            return erase(characterBefore(text(), _caret));
        case keys::DELETE:
            return erase(characterAfter(text(), _caret));
        case keys::LEFT:
            return moveCaret(characterBefore(text(), _caret));
        case keys::RIGHT:
            return moveCaret(characterAfter(text(), _caret));
        case keys::HOME:
            return moveCaret(0);
        case keys::END:
            return moveCaret(text().size());
        case keys::ENTER:
            return stage()->setFocus(nullptr);
        default:
            return;
    }
}

}  // namespace platform
