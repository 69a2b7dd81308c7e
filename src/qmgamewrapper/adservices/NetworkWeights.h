#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RandomSource.h"
#include "core/Value.h"
#include "qmgamewrapper/adservices/AdReporter.h"

namespace qmgamewrapper {

/// How the game-data service wants interstitials shared out among the networks.
class NetworkWeights {
public:
    using IsRegistered = std::function<bool(const std::string& networkName)>;

    NetworkWeights(core::RandomSource& random, AdReporter reporter, IsRegistered isRegistered)
        : _random(random), _reporter(reporter), _isRegistered(std::move(isRegistered)) {}

    /// Reads the service's reply. A malformed one may set the mode, but its lists are never drawn from.
    void jsonReady(const std::string& text);

    /// The primary network's name, or "all".
    [[nodiscard]] const std::string& networkMode() const { return _networkMode; }
    /// Draws afresh each time. The name may be one that no network carries, such as "default".
    [[nodiscard]] std::string selectNetwork() const;

private:
    /// A name for each unit of weight.
    using WeightedList = std::vector<std::string>;

    void read(const core::Value& reply);
    [[nodiscard]] std::optional<WeightedList> readList(const core::Value& entries, const std::string& label) const;
    [[nodiscard]] WeightedList buildWeightArray(const core::Value::List& entries) const;
    [[nodiscard]] bool networkActive(const std::string& name) const;
    [[nodiscard]] std::string draw(const WeightedList& list) const;
    [[nodiscard]] std::string selected(std::string name) const;

    core::RandomSource& _random;
    AdReporter _reporter;
    IsRegistered _isRegistered;
    std::string _networkMode = "admob";
    bool _weightsReady = false;
    std::optional<WeightedList> _privateWeights;
    std::optional<WeightedList> _defaultWeights;
};

}  // namespace qmgamewrapper
