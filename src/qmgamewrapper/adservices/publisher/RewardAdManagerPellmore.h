#pragma once

#include <set>
#include <string>
#include <string_view>

#include "qmgamewrapper/adservices/AdReporter.h"
#include "qmgamewrapper/adservices/IRewardAdManager.h"
#include "qmgamewrapper/adservices/publisher/Pellmore.h"

namespace qmgamewrapper {

class ALSettings;
class IHostedGame;

/// Rewarded videos through the publisher's mediation, each of the game's three video types as one of its kinds.
/// It has no screens of its own, and ignores the host's adapters.
class RewardAdManagerPellmore final : public IRewardAdManager {
public:
    static constexpr std::string_view REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static constexpr std::string_view REWARD_VIDEO_HELP = "help";
    static constexpr std::string_view REWARD_VIDEO_STANDARD = "standard";

    /// Sets up the kinds that the sub-settings of "zlt" include.
    RewardAdManagerPellmore(Pellmore pellmore, const ALSettings& settings, IHostedGame& game, AdReporter reporter);

    bool isRewardedVideoAvailable(const RewardOffer& offer) override;
    bool isRewardedVideoAvailableFiltered(const std::string& videoType, const FilterName& filterName) override;
    void requestRewardedVideo() override;
    void requestRewardedVideoFiltered(const std::string& videoType, const FilterName& filterName) override;
    void supplyRewardUI(core::Value::Function showFunction) override;
    void listenForCurrencyEvent(core::Value::Function currencyFunction) override;
    void customOptIn(bool optIn) override;
    void customOptInFiltered(bool optIn, const FilterName& filterName) override;
    void showCurrencyOffer() override;
    /// `zone` goes into JSON as it is, so a text must come with its quotes.
    void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                             const std::string& rewardText, bool useCustomUI, const std::string& zone) override;
    void forgetGame() override;

    void pause() override {}
    void resume() override {}
    core::Connection includeAdProvider(AdNetworkBase& /*adProvider*/) override { return {}; }
    void videoSuccess() override {}
    void videoFail() override {}

    void reportGameState(const std::string& state) const;
    void registerForNotifications() const { _pellmore.enablePushNotifications(); }
    void scheduleLocalNotification(double delaySeconds, const std::string& title, const std::string& message) const;

private:
    struct Kind;

    static const Kind KINDS[];
    /// Null for an unknown video type.
    [[nodiscard]] const Kind* currentKind() const;

    void setUpKinds(const ALSettings& settings) const;
    void setHelperAutoMode(const Pellmore::Text& title, const Pellmore::Text& text, bool useGameGUI) const;
    void listenTo(const Kind& kind);
    void listen(const std::string& type, std::function<void(const std::string& param)> handler);
    void currencyGranted(const std::string& amount) const;
    [[nodiscard]] bool isReady(const FilterName& filterName) const;
    void request(const FilterName& filterName, bool filtered);
    void show(const Kind& kind, const FilterName& filterName);
    void trackOptIn(const std::string& step, const std::string& network, const std::string& suffix = "") const;
    void log(const std::string& line) const { _reporter.log("RewardAdManagerPellmore::" + line); }

    Pellmore _pellmore;
    IHostedGame& _game;
    AdReporter _reporter;
    /// The placements that have an advert, as `Kind::placement` names them.
    std::set<std::string> _ready;
    core::Value::Function _customUIFunction;
    core::Value::Function _currencyFunction;
    std::string _currentVideoType;
    std::string _currentVideoTitle;
    std::string _currentProvider;
    /// Since the last request.
    bool _rewardGranted = false;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
