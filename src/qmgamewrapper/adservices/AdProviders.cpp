/*
 * Keeps two lists in step, one that a manager may reorder and one in the order of registration,
 * and ties each registration to a handle, so that it can end from either side.
 */
#include "qmgamewrapper/adservices/AdProviders.h"

#include <algorithm>
#include <utility>

namespace qmgamewrapper {

struct AdProviders::Entry final : core::Handle::Registration {
    Entry(AdProviders* providers, AdNetworkBase& registered) : owner(providers), adapter(&registered) {}

    [[nodiscard]] bool active() const override { return owner != nullptr; }

    void cancel() override {
        // Clearing the owner first makes a second cancel do nothing.
        if (auto* providers = std::exchange(owner, nullptr)) {
            providers->remove(*this);
        }
    }

    AdProviders* owner;
    AdNetworkBase* adapter;
};

AdProviders::~AdProviders() {
    for (const auto& entry : _entries) {
        // Handles may outlive the list; they then cancel nothing.
        entry->owner = nullptr;
    }
}

core::Connection AdProviders::include(AdNetworkBase& adapter) {
    _adapters.push_back(&adapter);
    return core::Connection(_entries.emplace_back(std::make_shared<Entry>(this, adapter)));
}

AdNetworkBase* AdProviders::first() const {
    return _entries.empty() ? nullptr : _entries.front()->adapter;
}

void AdProviders::remove(const Entry& entry) {
    // Taken before the erasing below gives up the list's share of the entry.
    const auto& adapter = *entry.adapter;
    std::erase(_adapters, &adapter);
    std::erase_if(_entries, [&](const auto& held) { return held.get() == &entry; });
    if (_leaving) {
        _leaving(adapter);
    }
}

}  // namespace qmgamewrapper
