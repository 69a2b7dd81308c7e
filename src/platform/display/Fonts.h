#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"
#include "core/Geometry.h"

namespace platform {

/// The typeface of the host's own screens.
inline constexpr std::string_view HOST_FONT = "Cooper Black";

enum class TextAlign { Left, Centre, Right };

/// "center" and "right"; any other name is left.
TextAlign textAlignNamed(std::string_view name);

struct TextFormat {
    /// A family name, or "_sans" for the device's own.
    std::string font = "_sans";
    /// The em, in stage pixels.
    double size = 12;
    /// 0xRRGGBB.
    std::uint32_t colour = 0;
    bool bold = false;
    /// These two act on a whole block, not on a run.
    TextAlign align = TextAlign::Left;
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

/// The bytes of a text from `begin` up to `end` in a format of their own.
struct TextRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextFormat format;
};

/// Text with all that decides how it is laid out.
struct TextBlock {
    /// Valid UTF-8.
    std::string text;
    TextFormat format;
    std::vector<TextRun> runs;
    /// Lines break at this width, and are aligned within it. Without it they are aligned within the longest.
    std::optional<double> wrapWidth;
};

/// The text system. Positions are measured from a block's top-left corner, indices in bytes.
class Fonts {
public:
    virtual ~Fonts() = default;

    /// The width of the longest line and the height of all; empty text is one line high.
    [[nodiscard]] virtual core::Size measure(const TextBlock& block) const = 0;
    /// The place between two characters that is nearest to `point`.
    [[nodiscard]] virtual std::size_t indexAt(const TextBlock& block, core::Point point) const = 0;
    /// Where the caret stands before the character at `index`: a line's height, and no width.
    [[nodiscard]] virtual core::Rect caretAt(const TextBlock& block, std::size_t index) const = 0;
    /// Makes a font file usable by its family name for the rest of the run. False when it is no font.
    virtual bool registerFont(core::ByteView file) = 0;
};

/// The installed family that stands in for `font`; any other name is its own family.
std::string_view installedFamily(std::string_view font);

}  // namespace platform
