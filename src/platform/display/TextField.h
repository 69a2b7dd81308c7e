#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Fonts.h"

namespace platform {

/// A box of text, clipped to its size. Bytes that are not UTF-8 show as replacement characters.
class TextField : public DisplayObject {
public:
    /// The space between the box and its text, on every side.
    static constexpr double GUTTER = 2;

    enum class Mode { Label, Selectable, Editable };

    /// Bytes of the text; empty where only the caret stands.
    struct Selection {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    /// Until `setSize` the field is as large as its text.
    explicit TextField(const Fonts& fonts, TextFormat format = {}, std::string_view text = {});

    [[nodiscard]] const std::string& text() const { return _block.text; }
    void setText(std::string_view text);
    void appendText(std::string_view text, const std::optional<TextFormat>& format = std::nullopt);
    [[nodiscard]] const TextFormat& format() const { return _block.format; }
    void setFormat(TextFormat format);

    [[nodiscard]] core::Size size() const;
    void setSize(core::Size size);
    /// Takes effect in a field with a set size.
    void setWordWrap(bool wrap);
    /// The laid-out text, without the gutter.
    [[nodiscard]] core::Size textSize() const;
    /// Centres the text between the top and the bottom of the box, for a text whose length is not known.
    void setVerticallyCentred(bool centred) { change(_verticallyCentred, centred); }
    /// Brings the last line into view. The wheel scrolls too.
    void scrollToEnd();

    [[nodiscard]] const std::optional<Colour>& background() const { return _background; }
    void setBackground(std::optional<Colour> colour) { change(_background, colour); }
    /// One pixel wide, inside the box.
    [[nodiscard]] const std::optional<Colour>& border() const { return _border; }
    void setBorder(std::optional<Colour> colour) { change(_border, colour); }

    /// For painters: the text, and where its block's top-left corner lies after alignment and scrolling.
    [[nodiscard]] const TextBlock& block() const { return _block; }
    [[nodiscard]] core::Point textOrigin() const;
    /// In the field's own coordinates; nothing unless the field is editable and has the focus.
    [[nodiscard]] std::optional<core::Rect> caret() const;
    /// Empty unless the field has the focus.
    [[nodiscard]] Selection selection() const;

    [[nodiscard]] core::Rect contentBounds() const override { return core::Rect::ofSize(size()); }
    void accept(DisplayVisitor& visitor) const override { visitor.visit(*this); }

    /// A press gives a field that is no label the focus. Editing is on one line; Enter gives the focus up.
    Mode mode = Mode::Label;

    core::Signal<> focusIn;
    core::Signal<> focusOut;
    /// The user has changed the text.
    core::Signal<> edited;

private:
    friend class Stage;

    [[nodiscard]] bool focused() const;
    [[nodiscard]] core::Size viewSize() const;
    template <class Edit>
    void relayout(Edit edit);
    void scrollTo(core::Point scroll);
    void moveCaret(std::size_t index, bool extendSelection = false);
    void pointAt(core::Point stagePoint, bool extendSelection);
    void replaceSelection(std::string_view text);
    void erase(std::size_t upTo);
    void pressKey(int keyCode);

    const Fonts& _fonts;
    TextBlock _block;
    mutable std::optional<core::Size> _textSize;
    std::optional<core::Size> _size;
    bool _wordWrap = false;
    bool _verticallyCentred = false;
    std::optional<Colour> _background;
    std::optional<Colour> _border;
    core::Point _scroll;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    core::Connection _wheelScrolling;
};

}  // namespace platform
