#pragma once

#include <cstddef>

namespace platform {
struct Pack;
}

namespace jigsaw {

class AssetLibrary;

/// The most pixels that the pictures of one pack may hold together: three times the largest shipped pack (the menu's,
/// five and a half million), so that no pack can exhaust memory as its pictures are decoded.
inline constexpr std::size_t MAX_PACK_PIXELS = std::size_t{16} << 20U;

/// Refuses a pack that the game could not use without exhausting its memory or its time: its pictures hold too many
/// pixels, a scene of it would decode too many or make too many particle systems or quads, or a page of its menu layout
/// expands too far. It judges pictures by the decoder's reading of their headers, before anything is decoded; a
/// scene's pictures are looked up in the pack, then in `assets`.
class ContentCheck {
public:
    explicit ContentCheck(const AssetLibrary& assets) : _assets(assets) {}

    /// Throws `platform::PackError` that names the bound.
    void operator()(const platform::Pack& pack) const;

private:
    const AssetLibrary& _assets;
};

}  // namespace jigsaw
