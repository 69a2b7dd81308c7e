#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Handle.h"

namespace core {

/// A list of listeners, called in the order of connection. A listener may connect, disconnect or destroy the
/// signal while it fires: one added meanwhile waits for the next firing, one removed meanwhile is not called.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ~Signal() {
        for (const auto& slot : _slots) {
            slot->owner = nullptr;
        }
    }

    Connection connect(Listener listener) {
        return Connection(_slots.emplace_back(std::make_shared<Slot>(this, std::move(listener))));
    }

    void emit(Args... args) const {
        emitUntil([] { return false; }, args...);
    }

    /// Skips the remaining listeners as soon as `done()` holds.
    template <class Done>
    void emitUntil(Done done, Args... args) const {
        const auto slots = _slots;
        for (const auto& slot : slots) {
            if (slot->owner && !done()) {
                slot->listener(args...);
            }
        }
    }

    [[nodiscard]] bool hasListeners() const { return !_slots.empty(); }

private:
    struct Slot final : Handle::Registration {
        Slot(Signal* signal, Listener function) : owner(signal), listener(std::move(function)) {}

        [[nodiscard]] bool active() const override { return owner != nullptr; }

        // Leaves the list at once, since the listener's code may belong to a module that is about to be closed.
        void cancel() override {
            if (owner) {
                std::erase_if(owner->_slots, [this](const auto& slot) { return slot.get() == this; });
                owner = nullptr;
            }
        }

        Signal* owner;
        Listener listener;
    };

    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace core
