/*
 * Measures, hit-tests and paints blocks of text with Pango, and adds fonts from memory to those of
 * the system. Each query builds a fresh layout from the block, so that measuring, caret placement
 * and painting agree on where the lines break. The font map and context behind the layouts are
 * shared and made on first use. Text positions are byte offsets into UTF-8, and lengths pass
 * between pixels and Pango's units at the edges.
 */
#include "desktop/paint/PangoFonts.h"

#include <algorithm>
#include <cmath>
#include <list>

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "desktop/Owned.h"
#include "desktop/system/MemoryFile.h"

namespace desktop {
namespace {

using Layout = Owned<PangoLayout, g_object_unref>;
using FontDescription = Owned<PangoFontDescription, pango_font_description_free>;

constexpr std::uint32_t SELECTION_BACKGROUND = 0x3875D7;
constexpr std::uint32_t SELECTED_TEXT = 0xFFFFFF;
constexpr double MAX_FONT_SIZE = 1000;
/// Keeps lengths within Pango's fixed-point range.
constexpr double MAX_LENGTH = 1e6;
/// In the order of `platform::TextAlign`.
constexpr PangoAlignment ALIGNMENTS[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};

// One pixel is 1024 units, so 1.5 becomes 1536, and the largest length becomes 1024000000, which
// still fits an int. NaN counts as 0, since clamping would let it through.
int toUnits(double pixels) {
    return std::isnan(pixels) ? 0 : pango_units_from_double(std::clamp(pixels, -MAX_LENGTH, MAX_LENGTH));
}

FontDescription describe(const platform::TextFormat& format) {
    FontDescription font(pango_font_description_new());
    pango_font_description_set_family(font.get(), std::string(platform::installedFamily(format.font)).c_str());
    // An absolute size is in pixels rather than points, so the screen's resolution does not
    // matter. It is held between 1 and 1000 pixels: a size of 0 or NaN becomes 1.
    pango_font_description_set_absolute_size(font.get(),
                                             std::clamp(toUnits(format.size), PANGO_SCALE, toUnits(MAX_FONT_SIZE)));
    pango_font_description_set_weight(font.get(), format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

PangoAttribute* colourAttribute(decltype(pango_attr_foreground_new) make, std::uint32_t rgb) {
    // Multiplying by 0x101 spreads 8 bits over Pango's 16: 0x75 becomes 0x7575 and 0xFF becomes
    // 0xFFFF.
    const auto channel = [rgb](unsigned shift) { return static_cast<guint16>((rgb >> shift & 0xFFU) * 0x101U); };
    return make(channel(16), channel(8), channel(0));
}

// The range is in bytes and excludes `end`. The layout's list takes ownership of the attribute,
// and must already be set on the layout.
void addAttribute(PangoLayout* layout, PangoAttribute* attribute, std::size_t begin, std::size_t end) {
    attribute->start_index = static_cast<guint>(begin);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(pango_layout_get_attributes(layout), attribute);
}

void addRuns(PangoLayout* layout, const platform::TextBlock& block) {
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    // Comes first because `addAttribute` fetches the list from the layout, which holds its own
    // reference to it.
    pango_layout_set_attributes(layout, attributes.get());
    // The block's own colour goes in before the runs, so that where they overlap the run's colour
    // wins.
    addAttribute(layout, colourAttribute(pango_attr_foreground_new, block.format.colour), 0, block.text.size());
    // Some faces default to old-style figures, whose 1 reads as an I and whose 0 as an o.
    addAttribute(layout, pango_attr_font_features_new("lnum"), 0, block.text.size());
    for (const auto& [begin, end, format] : block.runs) {
        addAttribute(layout, pango_attr_font_desc_new(describe(format).get()), begin, end);
        addAttribute(layout, colourAttribute(pango_attr_foreground_new, format.colour), begin, end);
    }
}

}  // namespace

struct PangoFonts::Library {
    Library() {
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context.get(), options.get());
        // Cairo puts each glyph on a whole pixel; fractional advances would make small text look uneven.
        pango_context_set_round_glyph_positions(context.get(), TRUE);
    }

    // The layout refers to the shared context, so it takes up the fonts registered there.
    [[nodiscard]] Layout layOut(const platform::TextBlock& block) const {
        Layout layout(pango_layout_new(context.get()));
        pango_layout_set_text(layout.get(), block.text.data(), static_cast<int>(block.text.size()));
        pango_layout_set_font_description(layout.get(), describe(block.format).get());
        // The alignment serves as an index, so a new `platform::TextAlign` value needs an entry in
        // the table.
        pango_layout_set_alignment(layout.get(), ALIGNMENTS[static_cast<int>(block.format.align)]);
        pango_layout_set_spacing(layout.get(), toUnits(block.format.leading));
        // Lines break between words, and inside a word only where it does not fit on a line by
        // itself.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        // In Pango -1 turns wrapping off, so a negative wrap width must become 0 instead of
        // passing for that.
        pango_layout_set_width(layout.get(), block.wrapWidth ? std::max(toUnits(*block.wrapWidth), 0) : -1);
        addRuns(layout.get(), block);
        return layout;
    }

    // Declared first and so destroyed last: the files stay available until the configuration and
    // font map that refer to them are gone.
    std::list<MemoryFile> registeredFiles;
    /// The system's fonts and the registered ones; null while there are none of those.
    Owned<FcConfig, FcConfigDestroy> config;
    // Must stay above `context`, which is created from it.
    Owned<PangoFontMap, g_object_unref> map{pango_cairo_font_map_new()};
    Owned<PangoContext, g_object_unref> context{pango_font_map_create_context(map.get())};
};

PangoFonts::PangoFonts() = default;
PangoFonts::~PangoFonts() = default;

core::Size PangoFonts::measure(const platform::TextBlock& block) const {
    PangoRectangle extents{};
    // Asks for the logical extents, which include line heights and spaces, and not for the bounds
    // of the ink. The temporary layout lives until the call has returned.
    pango_layout_get_extents(library().layOut(block).get(), nullptr, &extents);
    return {pango_units_to_double(extents.width), pango_units_to_double(extents.height)};
}

std::size_t PangoFonts::indexAt(const platform::TextBlock& block, core::Point point) const {
    int index = 0;
    int charactersPassed = 0;
    pango_layout_xy_to_index(library().layOut(block).get(), toUnits(point.x), toUnits(point.y), &index,
                             &charactersPassed);
    // Pango gives the start of the character hit and how many characters to step past it. For a
    // click on the right half of a leading two-byte "é", index 0 and 1 passed give offset 2.
    return g_utf8_offset_to_pointer(block.text.c_str() + index, charactersPassed) - block.text.c_str();
}

core::Rect PangoFonts::caretAt(const platform::TextBlock& block, std::size_t index) const {
    PangoRectangle caret{};
    // An index past the text is taken as its end. Only the strong cursor is asked for, and the
    // result has no width: the painter chooses that.
    pango_layout_get_cursor_pos(library().layOut(block).get(), static_cast<int>(std::min(index, block.text.size())),
                                &caret, nullptr);
    return {pango_units_to_double(caret.x), pango_units_to_double(caret.y), 0, pango_units_to_double(caret.height)};
}

bool PangoFonts::registerFont(core::ByteView file) {
    auto& fonts = library();
    if (!fonts.config) {
        // Loaded at the first registration and then kept, even if the file turns out to be
        // unusable.
        fonts.config.reset(FcInitLoadConfigAndFonts());
    }
    // Fontconfig remembers the path and the font is opened through it later, so the file must stay
    // in the list. It is dropped again only when fontconfig rejects it.
    const auto path = fonts.registeredFiles.emplace_back("font", file).path();
    if (FcConfigAppFontAddFile(fonts.config.get(), core::asBytes(path).data()) == FcFalse) {
        fonts.registeredFiles.pop_back();
        return false;
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts.map.get()), fonts.config.get());
    // Tells the map to forget what it cached, or text would go on using the fonts chosen before.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fonts.map.get()));
    return true;
}

void PangoFonts::paint(cairo_t* cairo, const platform::TextBlock& block, std::size_t selectionBegin,
                       std::size_t selectionEnd) const {
    const auto layout = library().layOut(block);
    // An empty or reversed range highlights nothing. The selection's colours are added after the
    // runs and before the layout is shown, so they take precedence over the colours of the text.
    if (selectionBegin < selectionEnd) {
        addAttribute(layout.get(), colourAttribute(pango_attr_background_new, SELECTION_BACKGROUND), selectionBegin,
                     selectionEnd);
        addAttribute(layout.get(), colourAttribute(pango_attr_foreground_new, SELECTED_TEXT), selectionBegin,
                     selectionEnd);
    }
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout(cairo, layout.get());
    // Clears the current point, so that what is drawn next does not start from it.
    cairo_new_path(cairo);
}

PangoFonts::Library& PangoFonts::library() const {
    if (!_library) {
        _library = std::make_unique<Library>();
    }
    return *_library;
}

}  // namespace desktop
