#pragma once

#include <memory>
#include <vector>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

namespace qmgamewrapper {

using AdNetworks = std::vector<std::unique_ptr<AdNetworkBase>>;

/// Starts an adapter for each network whose key is among the settings. One that fails is logged, and the rest start.
[[nodiscard]] AdNetworks startAdNetworks(const AdapterContext& context);

}  // namespace qmgamewrapper
