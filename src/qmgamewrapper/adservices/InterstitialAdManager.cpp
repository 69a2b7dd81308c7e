/*
 * Puts each interstitial request through the vetoes, picks a network uniformly or by the server's
 * weights, and hands it the location. A network that cannot show calls back into `showBackupAd`,
 * which marks it as failed and draws another name, or goes by position in the shuffled list once
 * the draws keep hitting failed names. `_request` carries the failures and the count from one
 * callback to the next, and `_currentNetwork` tells whose failure is being reported.
 */
#include "qmgamewrapper/adservices/InterstitialAdManager.h"

#include <algorithm>

#include "platform/net/HttpClient.h"
#include "qmgamewrapper/adservices/AdNetworkBase.h"
#include "qmgamewrapper/adservices/Utility.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

constexpr std::size_t MAX_BACKUPS = 5;
constexpr int MAX_DRAWS_PER_BACKUP = 100;
constexpr std::string_view UNIFORM_MODE = "all";

}  // namespace

// The check given to `_weights` reads `_adProviders`, which is built after it, so it must not run
// before the constructor's body.
InterstitialAdManager::InterstitialAdManager(platform::HttpClient& http, const platform::HttpRequest& weightsRequest,
                                             core::RandomSource& random, const ALSettings& settings,
                                             InterstitialVetoes vetoes, AdReporter reporter)
    : _random(random),
      _reporter(reporter),
      _vetoes(std::move(vetoes)),
      _weights(random, reporter, [this](const std::string& name) { return findNetwork(name) != nullptr; }) {
    _reporter.log("Intersitial Ad Manager Created");
    if (const auto states = settings.getSetting(keys::AUTO_AD_STATES)) {
        _autoAdStates = core::split(*states, ',');
    }
    requestWeights(http, weightsRequest);
}

void InterstitialAdManager::requestWeights(platform::HttpClient& http, const platform::HttpRequest& request) {
    _reporter.log("ad provider request:" + request.url);
    _weightsRequest = http.send(request, [this](const platform::HttpResponse& response) {
        // After an error the weights stay unready, and every later selection gives the initial
        // mode.
        if (response.error) {
            _reporter.log("error receiving json data");
        } else {
            _weights.jsonReady(response.body);
        }
    });
}

core::Connection InterstitialAdManager::includeAdProvider(AdNetworkBase& adProvider) {
    auto registration = _adProviders.include(adProvider);
    // Mixes the order behind uniform and positional picks; the default network, the first
    // registered, is unaffected.
    Utility::shuffleKnuth(_adProviders.all(), _random);
    return registration;
}

void InterstitialAdManager::showAd(const std::string& location, View view) {
    // Starts afresh even if a veto follows, so earlier failures no longer count.
    _request = {.location = location};
    if (!_vetoes.admit(view)) {
        return;
    }
    _reporter.log("ShowAd Request. Ad Number:" + std::to_string(_vetoes.adCount()));
    if (_adProviders.all().empty()) {
        _reporter.log("No Ad Providers Available");
        return;
    }
    // The list is not empty here, which both the draw and the fallback to the first registration
    // rely on.
    auto& network = chooseNetwork();
    _reporter.track("AdCalled-" + network.networkName());
    showWith(network);
}

AdNetworkBase& InterstitialAdManager::chooseNetwork() const {
    if (_weights.networkMode() == UNIFORM_MODE) {
        const auto index = Utility::drawIndex(_adProviders.all().size(), _random);
        _reporter.log("number of providers:" + std::to_string(_adProviders.all().size()));
        _reporter.log("pick num:" + std::to_string(index));
        return *_adProviders.all()[index];
    }
    const auto name = _weights.selectNetwork();
    _reporter.log("selecting network.  Trying for:" + name);
    return getNetworkByName(name);
}

AdNetworkBase* InterstitialAdManager::findNetwork(const std::string& name) const {
    const auto found = std::ranges::find(_adProviders.all(), name, &AdNetworkBase::networkName);
    return found == _adProviders.all().end() ? nullptr : *found;
}

AdNetworkBase& InterstitialAdManager::getNetworkByName(const std::string& name) const {
    auto* network = findNetwork(name);
    _reporter.log(network ? "found network" : "network not found, using default");
    return network ? *network : *_adProviders.first();
}

void InterstitialAdManager::showWith(AdNetworkBase& network) {
    // Set before the call, because the network may report a failure from inside its `showAd`.
    _currentNetwork = &network;
    // A copy, since a new request may begin while the network is still at work on this one.
    network.showAd(std::string(_request.location));
}

void InterstitialAdManager::showBackupAd() {
    if (!_currentNetwork) {
        return;
    }
    _reporter.log("showing backup ad. provider count:" + std::to_string(_request.backupCount));
    _request.failedNetworks.insert(_currentNetwork->networkName());
    // Counting before the test bounds the nested calls when networks fail at once: a count of six
    // gives up.
    if (++_request.backupCount > MAX_BACKUPS) {
        _reporter.log("Unable to show an ad");
    } else if (auto* network = drawBackup()) {
        showWith(*network);
    } else {
        showBackupByPosition();
    }
}

AdNetworkBase* InterstitialAdManager::drawBackup() const {
    // With no weights yet, each draw gives "admob"; once that has failed, the hundred draws run
    // out and the choice goes by position.
    for (int draws = 0; draws < MAX_DRAWS_PER_BACKUP; ++draws) {
        const auto name = _weights.selectNetwork();
        if (!_request.failedNetworks.contains(name)) {
            return &getNetworkByName(name);
        }
        _reporter.log("Network:" + name + " has already failed.  Trying for another.");
    }
    return nullptr;
}

void InterstitialAdManager::showBackupByPosition() {
    // The count is a position here: after a first failure it is 1, so of three networks the second
    // in the list is taken and the count becomes 2.
    if (_request.backupCount >= _adProviders.all().size()) {
        _reporter.log("no more backup ad providers.");
        return;
    }
    auto& network = *_adProviders.all()[_request.backupCount++];
    _reporter.log("selected:" + network.networkName());
    if (network.networkName() == _weights.networkMode()) {
        _reporter.log("This the primary network.  Selecting another.");
        showBackupAd();
    } else {
        showWith(network);
    }
}

void InterstitialAdManager::receiveGameState(const std::string& gameState) {
    _reporter.log("IntersitialAdManager::receiveGameState : " + gameState);
    if (std::ranges::find(_autoAdStates, gameState) != _autoAdStates.end()) {
        // The state "menu" gives the location "menu_autoAd". The advert is asked for before the
        // networks hear of the state.
        showAd(gameState + "_autoAd", View::Ordinary);
    }
    for (auto* network : _adProviders.all()) {
        network->receiveGameState(gameState);
    }
}

AdNetworkBase* InterstitialAdManager::getMoreGamesProvider() {
    _reporter.log("getMoreGamesProvider");
    // Shuffling makes the first match a random one; it also changes the positions that backups
    // use.
    Utility::shuffleKnuth(_adProviders.all(), _random);
    const auto found = std::ranges::find_if(_adProviders.all(), &AdNetworkBase::isSupportsMoreGames);
    if (found == _adProviders.all().end()) {
        return nullptr;
    }
    _reporter.log("found:" + (*found)->networkName());
    return *found;
}

void InterstitialAdManager::showMoreGames() {
    if (auto* network = getMoreGamesProvider()) {
        network->showMoreGames();
    }
}

}  // namespace qmgamewrapper
