/*
 * Names the mediation's statuses and carries one of them with its text. The names are the codes
 * that Pellmore::on listens for, so they must match what the extension sends, letter for letter.
 */
#pragma once

#include <string>

namespace qmgamewrapper {

/// A status of the publisher's mediation.
struct PellmoreEvent {
    static constexpr const char* PELLMORE_INTERSTITIAL_ADS_AVAILABLE = "onInterstitialAdsAvailable";
    // The interstitial manager relays this one and the failure below to the game.
    static constexpr const char* PELLMORE_INTERSTITIAL_AD_DISMISSED = "onInterstitialAdDismissed";
    static constexpr const char* PELLMORE_INTERSTITIAL_AD_FAILED = "onInterstitialAdFailed";
    // The success, helper and neutral kinds have the same five statuses each, which the reward
    // manager's table of kinds lists by role.
    static constexpr const char* PELLMORE_SUCCESS_REWARDED_AD_READY = "onSuccessRewardedAdReady";
    static constexpr const char* PELLMORE_SUCCESS_REWARDED_AD_UNAVAILABLE = "onSuccessRewardedAdUnavailable";
    static constexpr const char* PELLMORE_SUCCESS_REWARDED_AD_DISMISSED = "onSuccessRewardedAdDismissed";
    static constexpr const char* PELLMORE_SUCCESS_REWARDED_AD_FAILED = "onSuccessRewardedAdFailed";
    // Separate from dismissal: a dismissal with no grant since the request is reported to the game
    // as a failure.
    static constexpr const char* PELLMORE_SUCCESS_REWARD_GRANTED = "onSuccessRewardGranted";
    static constexpr const char* PELLMORE_HELPER_REWARDED_AD_READY = "onHelperRewardedAdReady";
    static constexpr const char* PELLMORE_HELPER_REWARDED_AD_UNAVAILABLE = "onHelperRewardedAdUnavailable";
    static constexpr const char* PELLMORE_HELPER_REWARDED_AD_DISMISSED = "onHelperRewardedAdDismissed";
    static constexpr const char* PELLMORE_HELPER_REWARDED_AD_FAILED = "onHelperRewardedAdFailed";
    static constexpr const char* PELLMORE_HELPER_REWARD_GRANTED = "onHelperRewardGranted";
    static constexpr const char* PELLMORE_NEUTRAL_REWARDED_AD_READY = "onNeutralRewardedAdReady";
    static constexpr const char* PELLMORE_NEUTRAL_REWARDED_AD_UNAVAILABLE = "onNeutralRewardedAdUnavailable";
    static constexpr const char* PELLMORE_NEUTRAL_REWARDED_AD_DISMISSED = "onNeutralRewardedAdDismissed";
    static constexpr const char* PELLMORE_NEUTRAL_REWARDED_AD_FAILED = "onNeutralRewardedAdFailed";
    static constexpr const char* PELLMORE_NEUTRAL_REWARD_GRANTED = "onNeutralRewardGranted";
    // Belongs to no kind, so the reward manager listens for it on its own.
    static constexpr const char* PELLMORE_VIRTUAL_CURRENCY_GRANTED = "onVirtualCurrencyGranted";
    static constexpr const char* PELLMORE_MULTIPLAYER_GAME_STARTED = "onMultiplayerGameStarted";
    static constexpr const char* PELLMORE_MULTIPLAYER_GAME_ENDED = "onMultiplayerGameEnded";
    static constexpr const char* PELLMORE_SHOWMOREGAMES_DISMISSED = "onShowMoreGamesDismissed";

    // The code that was listened for, filled in by Pellmore::on. It stays first, because events
    // are built by position as type, then param.
    std::string type;
    /// The filter's name for the neutral kind's readiness; the amount of a grant of currency.
    std::string param;
};

}  // namespace qmgamewrapper
