#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmgamewrapper/adservices/AdProviders.h"
#include "qmgamewrapper/adservices/IRewardAdManager.h"
#include "qmgamewrapper/adservices/RewardScreens.h"

namespace platform {
class HttpClient;
struct HttpRequest;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;

/// The host's own mediation of rewarded videos: takes the first network in the server's order that has a video,
/// asks the player, and tells the game and the player the result. Placements and currency are the publisher's alone.
class RewardAdManager final : public IRewardAdManager {
public:
    /// Asks for the order of networks, once.
    RewardAdManager(platform::HttpClient& http, const platform::HttpRequest& orderRequest, const ALSettings& settings,
                    std::unique_ptr<RewardScreens> screens, IHostedGame& game, AdReporter reporter);

    bool isRewardedVideoAvailable(const RewardOffer& offer) override;
    void pause() override;
    void resume() override;
    void requestRewardedVideo() override;
    void supplyRewardUI(core::Value::Function showFunction) override;
    void customOptIn(bool optIn) override;
    core::Connection includeAdProvider(AdNetworkBase& adProvider) override { return _adProviders.include(adProvider); }
    void videoSuccess() override;
    void videoFail() override;
    void forgetGame() override;

    bool isRewardedVideoAvailableFiltered(const std::string&, const FilterName&) override { return false; }
    void requestRewardedVideoFiltered(const std::string&, const FilterName&) override {}
    void listenForCurrencyEvent(core::Value::Function) override {}
    void customOptInFiltered(bool, const FilterName&) override {}
    void showCurrencyOffer() override {}
    void changeMediabrixZone(const std::string&, const std::string&, const std::string&, bool,
                             const std::string&) override {}

private:
    void requestOrder(platform::HttpClient& http, const platform::HttpRequest& request);
    void jsonReady(const std::string& text);
    void updateText();
    [[nodiscard]] AdNetworkBase* getRewardedVideoProvider() const;
    [[nodiscard]] bool hasVideo(AdNetworkBase& network) const;
    void announceOptIn(const std::string& step) const;
    void showCustomOptIn() const;
    void showOptIn();
    void userOptIn();
    void userCancel();
    void startVideo();
    void finish(std::string_view message, RewardScreens::Result result);

    const ALSettings& _settings;
    std::unique_ptr<RewardScreens> _screens;
    IHostedGame& _game;
    AdReporter _reporter;
    std::vector<std::string> _rewardedAdPriorityList;
    /// Chosen by the last availability check, until its video has started.
    AdNetworkBase* _rewardedVideoProvider = nullptr;
    AdProviders _adProviders{[this](const AdNetworkBase& adapter) {
        if (_rewardedVideoProvider == &adapter) {
            _rewardedVideoProvider = nullptr;
        }
    }};
    /// While the game has supplied one, none of the built-in screens shows.
    core::Value::Function _showOptInFunction;
    RewardOffer _offer{.videoType = ""};
    core::Handles _handles;
};

}  // namespace qmgamewrapper
