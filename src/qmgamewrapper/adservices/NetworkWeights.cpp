/*
 * Turns the service's reply into lists that hold a name once for each unit of its weight, so that
 * drawing a position picks a network in proportion. The package's list is drawn from first, and
 * the default list when that gives no choice; the mode serves while there are no lists.
 */
#include "qmgamewrapper/adservices/NetworkWeights.h"

#include "core/Numbers.h"
#include "core/Serialisation.h"
#include "core/Text.h"
#include "qmgamewrapper/adservices/Utility.h"

namespace qmgamewrapper {
namespace {

constexpr int MAX_WEIGHT = 100;
/// In the package's list: leave the choice to the default list.
constexpr const char* NO_CHOICE = "default";
/// How an absent name reads. No network carries it.
constexpr const char* NO_NAME = "null";

/// A text counts as the number that the whole of it is.
double weightOf(const core::Value& entry) {
    // The text "30" weighs 30, and a text that is no number weighs NaN, which adds no units.
    const auto& weight = entry.member("weight");
    return weight.is(core::Value::Kind::Text) ? core::parseWholeNumber(weight.asText()).value_or(core::NOT_A_NUMBER)
                                              : weight.toNumber();
}

std::string networkOf(const core::Value& object) {
    if (object.isNull()) {
        throw core::TypeError("an object is missing");
    }
    return object.member("network").toText();
}

}  // namespace

void NetworkWeights::jsonReady(const std::string& text) {
    _reporter.log("Ad Network jsonReady." + text);
    try {
        // Unreadable text becomes a null value, for which `networkOf` throws, so the mode stays as
        // it was.
        read(core::parseJson(text, core::texts::SERVICE_REPLY).value_or(core::Value()));
    } catch (const core::TypeError&) {
        _reporter.trace("error getting needed information from json data");
    }
}

void NetworkWeights::read(const core::Value& reply) {
    _networkMode = networkOf(reply);
    _privateWeights = readList(reply.member("packageNetworkWeights"), "Private");
    _defaultWeights = readList(reply.member("defaultNetworkWeights"), "Default");
    _reporter.log("Network mode is:" + _networkMode);
    // Set last: if a list throws, the new mode stands and selection goes on returning it alone.
    _weightsReady = true;
}

std::optional<NetworkWeights::WeightedList> NetworkWeights::readList(const core::Value& entries,
                                                                     const std::string& label) const {
    if (entries.isNull()) {
        return std::nullopt;
    }
    auto list = buildWeightArray(entries.asList());
    _reporter.log(label + " Weights Count:" + std::to_string(list.size()));
    _reporter.log(label + " Network Selection:" + core::join(list, ","));
    return list;
}

NetworkWeights::WeightedList NetworkWeights::buildWeightArray(const core::Value::List& entries) const {
    WeightedList list;
    for (const auto& entry : entries) {
        const auto name = networkOf(entry);
        // Checked when the reply is read, so a network that registers later has no units.
        const double weight = networkActive(name) ? weightOf(entry) : 0;
        // Weights of 3 for a and 1 for b give a, a, a, b. A weight of 2.5 gives 3 units, 250 gives
        // 100, and a negative or NaN weight gives none.
        for (int unit = 0; unit < weight && unit < MAX_WEIGHT; ++unit) {
            list.push_back(name);
        }
    }
    return list;
}

bool NetworkWeights::networkActive(const std::string& name) const {
    return name == NO_CHOICE || _isRegistered(name);
}

std::string NetworkWeights::selectNetwork() const {
    if (!_weightsReady) {
        _reporter.log("We haven't gotten our network weights yet. We default to Admob.");
        return _networkMode;
    }
    auto candidate = _networkMode;
    if (_privateWeights && !_privateWeights->empty()) {
        candidate = draw(*_privateWeights);
        if (candidate != NO_CHOICE) {
            return selected(candidate);
        }
    }
    // Without a default list the candidate is the mode, or "default" if the package's list drew
    // that.
    return _defaultWeights ? selected(draw(*_defaultWeights)) : candidate;
}

std::string NetworkWeights::draw(const WeightedList& list) const {
    // An empty list, as when none of its networks is registered, gives a name that no lookup
    // finds.
    return list.empty() ? NO_NAME : list[Utility::drawIndex(list.size(), _random)];
}

std::string NetworkWeights::selected(std::string name) const {
    _reporter.log("selected:" + name);
    return name;
}

}  // namespace qmgamewrapper
