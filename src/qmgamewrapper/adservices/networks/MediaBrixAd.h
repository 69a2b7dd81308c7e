#pragma once

#include <string>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/adservices/networks/RetryTimer.h"

namespace qmgamewrapper {

/// Rewarded videos with the network's own screens, in two zones: one for a bonus earned and one for help to keep
/// playing. A zone is loaded again after each view; only the first is retried when it is unavailable.
class MediaBrixAd final : public NetworkAdapter {
public:
    explicit MediaBrixAd(const AdapterContext& context);

    void init() override;
    [[nodiscard]] bool includesRewardUI() const override { return true; }
    /// Also picks the zone for `showRewardedVideo`, and the texts for the rewards zone's next load.
    bool isRewardedVideoAvailable(const RewardOffer& offer) override;
    void showRewardedVideo() override;

private:
    struct Wording;

    struct Zone {
        const Wording& wording;
        /// What the network fills its screens with, at each load.
        core::Value::Map variables;
        /// Loaded and not yet shown.
        bool ready = false;
        /// The reward of the video now showing has been confirmed.
        bool rewarded = false;
    };

    static const Wording REWARDS;
    static const Wording RESCUE;

    core::Value readSettings();
    void setVars();
    void listenToNetwork();
    void listenToApplication();
    [[nodiscard]] Zone* zoneNamed(const std::string& name);
    [[nodiscard]] Zone* zoneOfMode(const std::string& mode);
    [[nodiscard]] std::string modeFor(const std::string& videoType) const;
    void load(const Zone& zone) const;
    void show(Zone& zone) const;

    void onStarted();
    void onAdReady(const std::string& name);
    void onAdRewardConfirmation(const std::string& name);
    void onAdClosed(const std::string& name);
    void onAdUnavailable(const std::string& name);
    void onPause();
    void onResume();
    void recheck();
    void say(const std::string& line) const;

    Zone _rewards{REWARDS};
    Zone _rescue{RESCUE};
    /// The zone that the last availability question was about, if any.
    Zone* _currentZone = nullptr;
    /// Texts, or null for an absent sub-setting.
    core::Value _achievementText = "Level Complete!";
    core::Value _rewardText = "Unlock Next Level For Free!";
    core::Value _rescueTitle = "Title";
    core::Value _rescueText = "Unlock to keep playing!";
    /// "rewards", "rescue" or "both"; any other loads nothing.
    std::string _supportMode = "rewards";
    RetryTimer _retryTimer;
};

}  // namespace qmgamewrapper
