/*
 * Cancels a registration at most once per handle by emptying the handle before the registration's
 * `cancel` runs, so that a callback that reaches back to the same handle finds nothing left to
 * cancel.
 */
#include "core/Handle.h"

#include <utility>

namespace core {
namespace {

class Release final : public Handle::Registration {
public:
    explicit Release(std::function<void()> release) : _release(std::move(release)) {}

    // Can stay true, because `Handle::active` turns false once cancelling has emptied the handle.
    [[nodiscard]] bool active() const override { return true; }
    void cancel() override { _release(); }

private:
    std::function<void()> _release;
};

}  // namespace

Handle& Handle::operator=(Handle&& other) noexcept {
    // The new registration is in place before the old one is cancelled, which happens as
    // `previous` is destroyed on return.
    const Handle previous(std::exchange(_registration, std::move(other._registration)));
    return *this;
}

Handle Handle::onCancel(std::function<void()> release) {
    return Handle(std::make_shared<Release>(std::move(release)));
}

void Handle::cancel() {
    if (const auto registration = std::exchange(_registration, nullptr)) {
        registration->cancel();
    }
}

Handles& Handles::operator+=(Handle handle) {
    std::erase_if(_handles, [](const Handle& held) { return !held.active(); });
    _handles.push_back(std::move(handle));
    return *this;
}

void Handles::clear() {
    // Moved out first, because a callback's captures may reach back here as they are destroyed.
    const auto cancelled = std::exchange(_handles, {});
}

}  // namespace core
