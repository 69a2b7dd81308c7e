#pragma once

#include <cstddef>
#include <string_view>

namespace platform {
struct Pack;
}

namespace jigsaw {

class AssetLibrary;

/// The most pixels that the pictures of one pack may hold together: three times the largest shipped pack (the menu's,
/// five and a half million), so that no pack can exhaust memory as its pictures are decoded.
inline constexpr std::size_t MAX_PACK_PIXELS = std::size_t{16} << 20U;

/// Refuses a pack that the game could not use, or not without exhausting its memory or its time: a text of it is
/// longer than its kind may be, or is no well-formed scene; its pictures hold too many pixels, a scene of it would
/// decode too many or make too many particle systems or quads, or a page of its menu layout expands too far; or it
/// lacks what its kind needs. It judges pictures by the decoder's reading of their headers, before anything is decoded;
/// a scene's pictures are looked up in the pack, then in `assets`.
class ContentCheck {
public:
    explicit ContentCheck(const AssetLibrary& assets) : _assets(assets) {}

    /// Throws `platform::PackError` that names the bound or what is missing. `baseName` gives the pack's kind: a
    /// number is a picture's pack, which needs the scene of that number and the pictures that the scene names;
    /// "menu" needs the layout, the atlas and the thumbnails.
    void operator()(const platform::Pack& pack, std::string_view baseName) const;

private:
    void checkMenuNeeds(const platform::Pack& pack) const;

    const AssetLibrary& _assets;
};

}  // namespace jigsaw
