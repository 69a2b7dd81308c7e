#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/Handle.h"
#include "qmgamewrapper/adservices/AdProviders.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/adservices/InterstitialVetoes.h"
#include "qmgamewrapper/adservices/NetworkWeights.h"

namespace platform {
class HttpClient;
struct HttpRequest;
}  // namespace platform

namespace qmgamewrapper {

/// The host's own mediation of full-screen adverts: picks a network by the server's weights, and moves on to
/// backups while networks fail.
class InterstitialAdManager final : public IInterstitialAdManager {
public:
    /// Asks for the weights, once.
    InterstitialAdManager(platform::HttpClient& http, const platform::HttpRequest& weightsRequest,
                          core::RandomSource& random, const ALSettings& settings, InterstitialVetoes vetoes,
                          AdReporter reporter);

    void showAd(const std::string& location, View view) override;
    void receiveGameState(const std::string& gameState) override;
    void gameEnd() override {}
    core::Connection includeAdProvider(AdNetworkBase& adProvider) override;
    void showBackupAd() override;

    /// Any one of the networks that have a more-games page, or null.
    AdNetworkBase* getMoreGamesProvider();
    bool isSupportsMoreGames() { return getMoreGamesProvider() != nullptr; }
    void showMoreGames();

private:
    /// The latest request. A failure that is reported late counts against it all the same.
    struct AdRequest {
        std::string location;
        std::set<std::string> failedNetworks;
        /// Also the position of the next network to try once drawing has failed.
        std::size_t backupCount = 0;
    };

    void requestWeights(platform::HttpClient& http, const platform::HttpRequest& request);
    [[nodiscard]] AdNetworkBase& chooseNetwork() const;
    [[nodiscard]] AdNetworkBase* findNetwork(const std::string& name) const;
    [[nodiscard]] AdNetworkBase& getNetworkByName(const std::string& name) const;
    [[nodiscard]] AdNetworkBase* drawBackup() const;
    void showBackupByPosition();
    void showWith(AdNetworkBase& network);

    core::RandomSource& _random;
    AdReporter _reporter;
    InterstitialVetoes _vetoes;
    NetworkWeights _weights;
    std::vector<std::string> _autoAdStates;
    AdNetworkBase* _currentNetwork = nullptr;
    /// In shuffled order. The default one is the first that registered.
    AdProviders _adProviders{[this](const AdNetworkBase& adapter) {
        if (_currentNetwork == &adapter) {
            _currentNetwork = nullptr;
        }
    }};
    AdRequest _request;
    core::Request _weightsRequest;
};

}  // namespace qmgamewrapper
