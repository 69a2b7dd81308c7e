#include "platform/PictureBudget.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "core/Log.h"

namespace platform {

/// Shared with every lease, so that a lease that outlives the budget still has somewhere to give its room back.
struct PictureBudget::Account : std::enable_shared_from_this<Account> {
    Account(const core::Log& given, std::size_t pixels) : log(&given), limit(pixels) {}

    std::shared_ptr<const core::PixelLease> reserve(std::size_t pixels, std::string_view what);

    const core::Log* log;
    const std::size_t limit;
    std::size_t held = 0;
    std::size_t highWater = 0;
};

namespace {

class Lease final : public core::PixelLease {
public:
    Lease(std::shared_ptr<PictureBudget::Account> account, std::size_t pixels, std::string_view what)
        : _account(std::move(account)), _pixels(pixels), _what(what) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() override;

    [[nodiscard]] const std::string& what() const override { return _what; }
    [[nodiscard]] std::size_t pixels() const override { return _pixels; }
    [[nodiscard]] std::shared_ptr<const core::PixelLease> again(std::string_view what) const override;

private:
    std::shared_ptr<PictureBudget::Account> _account;
    std::size_t _pixels;
    std::string _what;
};

}  // namespace

std::shared_ptr<const core::PixelLease> PictureBudget::Account::reserve(std::size_t pixels, std::string_view what) {
    if (!log) {
        return nullptr;
    }
    if (pixels > limit - held) {
        log->error(fmt::format("The picture budget refuses {}: its {} pixels would pass the {} of {} that are left",
                               what, pixels, limit - held, limit));
        return nullptr;
    }
    held += pixels;
    highWater = std::max(highWater, held);
    return std::make_shared<const Lease>(shared_from_this(), pixels, what);
}

Lease::~Lease() {
    _account->held -= _pixels;
}

std::shared_ptr<const core::PixelLease> Lease::again(std::string_view what) const {
    return _account->reserve(_pixels, what);
}

PictureBudget::PictureBudget(const core::Log& log, std::size_t pixels)
    : _account(std::make_shared<Account>(log, pixels)) {}

PictureBudget::~PictureBudget() {
    if (highWater() > 0) {
        _account->log->trace(
            fmt::format("Pictures held at most {} pixels at once, of a budget of {}", highWater(), limit()));
    }
    _account->log = nullptr;
}

std::shared_ptr<const core::PixelLease> PictureBudget::reserve(std::size_t pixels, std::string_view what) {
    return _account->reserve(pixels, what);
}

void PictureBudget::refuseWorkingMemory(std::string_view what, std::size_t bytes) const {
    _account->log->error(
        fmt::format("The picture budget refuses {}: decoding it needs more than the {} bytes of "
                    "working memory that are left",
                    what, bytes));
}

std::size_t PictureBudget::limit() const {
    return _account->limit;
}

std::size_t PictureBudget::held() const {
    return _account->held;
}

std::size_t PictureBudget::highWater() const {
    return _account->highWater;
}

}  // namespace platform
