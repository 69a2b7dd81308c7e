#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "core/Image.h"

namespace core {
class Log;
}  // namespace core

namespace platform {

/// The pixels of all the decoded pictures that the program holds at once, as pixels and as textures, bounded
/// together, so that no content can exhaust the machine however many pictures it names. One per run, kept by the
/// decoder and handed on in what it decodes; a texture of a decoded picture takes its own share.
class PictureBudget {
public:
    /// The shipped content holds at most 9.7 million pixels at once at 2560 x 1440 (boards, screens, overlays and house
    /// adverts of the showcase); a downloaded picture pack may hold 16.8 million, which count twice once they are
    /// textures too. This is room for both, with a margin of a tenth, and at 192 MiB keeps any content within some
    /// 350 MiB resident.
    static constexpr std::size_t PIXELS = std::size_t{48} << 20U;

    explicit PictureBudget(const core::Log& log, std::size_t pixels = PIXELS);
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;
    /// Leases may outlive it, and then have no room `again`.
    ~PictureBudget();

    /// Room for `pixels` for as long as the lease lives; null, after a line that names `what`, where that would pass
    /// the budget.
    [[nodiscard]] std::shared_ptr<const core::PixelLease> reserve(std::size_t pixels, std::string_view what);
    /// Says, in the same line, that `what` was refused because decoding it would need more working memory than the
    /// budget has left.
    void refuseWorkingMemory(std::string_view what, std::size_t bytes) const;

    [[nodiscard]] std::size_t limit() const;
    [[nodiscard]] std::size_t held() const;
    /// What is left, in pixels.
    [[nodiscard]] std::size_t available() const { return limit() - held(); }
    /// The most held at once so far.
    [[nodiscard]] std::size_t highWater() const;

    /// What the budget and its leases share.
    struct Account;

private:
    std::shared_ptr<Account> _account;
};

}  // namespace platform
