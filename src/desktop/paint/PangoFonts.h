#pragma once

#include <memory>

#include "platform/display/Fonts.h"

using cairo_t = struct _cairo;

namespace desktop {

/// Text is laid out without hinting, so that it keeps its measurements at any scale.
class PangoFonts final : public platform::Fonts {
public:
    PangoFonts();
    ~PangoFonts() override;

    [[nodiscard]] core::Size measure(const platform::TextBlock& block) const override;
    [[nodiscard]] std::size_t indexAt(const platform::TextBlock& block, core::Point point) const override;
    [[nodiscard]] core::Rect caretAt(const platform::TextBlock& block, std::size_t index) const override;
    bool registerFont(core::ByteView file) override;

    /// Paints the block at the origin, with the bytes from `selectionBegin` up to `selectionEnd` highlighted.
    void paint(cairo_t* cairo, const platform::TextBlock& block, std::size_t selectionBegin,
               std::size_t selectionEnd) const;

private:
    struct Library;

    /// Made on first use, as finding the system's fonts takes a while.
    [[nodiscard]] Library& library() const;

    mutable std::unique_ptr<Library> _library;
};

}  // namespace desktop
