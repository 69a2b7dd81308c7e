#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Handle.h"

namespace qmgamewrapper {

class AdNetworkBase;

/// The adapters registered with a manager. Each registration is a handle that the adapter holds, so a manager never
/// keeps an adapter that has gone; either side may go first.
class AdProviders {
public:
    /// `leaving` hears of each adapter as it leaves, so that the manager can forget what it chose.
    explicit AdProviders(std::function<void(const AdNetworkBase& adapter)> leaving = {})
        : _leaving(std::move(leaving)) {}
    AdProviders(const AdProviders&) = delete;
    AdProviders& operator=(const AdProviders&) = delete;
    ~AdProviders();

    [[nodiscard]] core::Connection include(AdNetworkBase& adapter);

    /// The manager may reorder these.
    [[nodiscard]] std::vector<AdNetworkBase*>& all() { return _adapters; }
    [[nodiscard]] const std::vector<AdNetworkBase*>& all() const { return _adapters; }
    /// The earliest registration that is still held, or null.
    [[nodiscard]] AdNetworkBase* first() const;

private:
    struct Entry;

    void remove(const Entry& entry);

    std::function<void(const AdNetworkBase& adapter)> _leaving;
    std::vector<AdNetworkBase*> _adapters;
    /// In the order of registration.
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace qmgamewrapper
