/*
 * Gives the mediation extension's native functions typed C++ signatures. Each operation passes its
 * own __func__ and arguments to forward, which converts them to values and hands them to call.
 * Answers come back as optional text or a flag, while later results arrive as events through on.
 * Since the C++ method name is the native function name, renaming a method here changes which
 * function is called.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Nullable.h"
#include "qmgamewrapper/adservices/publisher/PellmoreEvent.h"
#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

class DebugLog;

/// The publisher's mediation extension. Each operation calls the native function of its own name. Where the extension
/// is missing or that function fails, no text is answered and every flag is false.
class Pellmore {
public:
    static constexpr std::string_view EXTENSION_ID = "com.zlt.airconnector";

    using Text = std::optional<std::string>;

    /// Behaves as on a device without the extension.
    Pellmore() = default;
    /// Initialises the extension. A failure is logged, and the calls go on.
    Pellmore(platform::DeviceExtensions& device, const DebugLog& debug);

    /// A status that nobody listens for is dropped.
    core::Connection on(const std::string& type, std::function<void(const PellmoreEvent& event)> listener) const;

    // The three kinds of rewarded advert. `useGameGUI` says that the game shows the opt-in itself.

    void setSuccessAdsVars(const Text& network, const Text& jsonVars) const { forward(__func__, network, jsonVars); }
    // Adds keywords under a filter name. A null filter is passed on as null, which is how the
    // reward manager addresses a kind without named filters.
    void filterSuccessAds(const Text& filter, const Text& keywords) const { forward(__func__, filter, keywords); }
    void showSuccessAd(const Text& tag, const Text& filter) const { forward(__func__, tag, filter); }
    // Null means no answer, which is distinct from an empty name.
    [[nodiscard]] Text getSuccessAdNetworkName(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getSuccessAdNetworkType(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getSuccessAdNetworkTags(const Text& filter) const { return textOf(forward(__func__, filter)); }
    // False covers a null answer too, so the reward manager then turns to the game's own opt-in if
    // one was supplied.
    [[nodiscard]] bool doesSuccessAdProvideGUI(const Text& filter) const { return forward(__func__, filter).truthy(); }
    void loadSuccessAd(const Text& achievement, const Text& reward, bool useGameGUI) const {
        forward(__func__, achievement, reward, useGameGUI);
    }
    // Arguments are positional for the native function, so their order here must stay as it is.
    // The reward manager calls this both at set-up and when a zone changes.
    void setSuccessAdsAutoMode(const Text& achievement, const Text& reward, bool useGameGUI) const {
        forward(__func__, achievement, reward, useGameGUI);
    }

    void setHelperAdsVars(const Text& network, const Text& jsonVars) const { forward(__func__, network, jsonVars); }
    void filterHelperAds(const Text& filter, const Text& keywords) const { forward(__func__, filter, keywords); }
    void showHelperAd(const Text& tag, const Text& filter) const { forward(__func__, tag, filter); }
    [[nodiscard]] Text getHelperAdNetworkName(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getHelperAdNetworkType(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getHelperAdNetworkTags(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] bool doesHelperAdProvideGUI(const Text& filter) const { return forward(__func__, filter).truthy(); }
    // Four of the five arguments are texts in a row, so swapping two of them still compiles. Keep
    // callers in step with this order.
    void loadHelperAd(const Text& caption, const Text& enticement, const Text& reward, const Text& buttonLabel,
                      bool useGameGUI) const {
        forward(__func__, caption, enticement, reward, buttonLabel, useGameGUI);
    }
    void setHelperAdsAutoMode(const Text& caption, const Text& enticement, const Text& reward, const Text& buttonLabel,
                              bool useGameGUI) const {
        forward(__func__, caption, enticement, reward, buttonLabel, useGameGUI);
    }

    void setNeutralAdsVars(const Text& network, const Text& jsonVars) const { forward(__func__, network, jsonVars); }
    void filterNeutralAds(const Text& filter, const Text& keywords) const { forward(__func__, filter, keywords); }
    void showNeutralAd(const Text& tag, const Text& filter) const { forward(__func__, tag, filter); }
    [[nodiscard]] Text getNeutralAdNetworkName(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getNeutralAdNetworkType(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] Text getNeutralAdNetworkTags(const Text& filter) const { return textOf(forward(__func__, filter)); }
    [[nodiscard]] bool doesNeutralAdProvideGUI(const Text& filter) const { return forward(__func__, filter).truthy(); }
    void loadNeutralAd(const Text& caption, const Text& body, bool useGameGUI) const {
        forward(__func__, caption, body, useGameGUI);
    }
    void setNeutralAdsAutoMode(const Text& caption, const Text& body, bool useGameGUI) const {
        forward(__func__, caption, body, useGameGUI);
    }

    /// Closes the configuration of the kinds; their readiness is reported from then on.
    void rewardedAdSetupComplete() const { forward(__func__); }
    // Has no result to return; the interstitial manager learns the outcome from the dismissed and
    // failed events.
    void showInterstitialAd() const { forward(__func__); }
    void suspendAdsForHours(int hours) const { forward(__func__, hours); }

    // Also the way to the offer wall: the reward manager's showCurrencyOffer reports an
    // achievement named "offer_wall".
    void reportAchievement(const Text& name) const { forward(__func__, name); }
    void promptIncentive(const Text& name, const Text& text) const { forward(__func__, name, text); }
    // False may mean that the question could not be asked, not just that the reward was withheld.
    [[nodiscard]] bool isIncentiveRewardGranted(const Text& name) const { return forward(__func__, name).truthy(); }
    void reportPurchase(const Text& product, double price) const { forward(__func__, product, price); }
    void reportAttribution(const Text& vendor, const Text& userType) const { forward(__func__, vendor, userType); }

    void showMoreGames() const { forward(__func__); }
    void showNewsletter() const { forward(__func__); }
    void showActuallyFreeGames() const { forward(__func__); }
    void enterGameScreen(const Text& name, bool allowOverlays) const { forward(__func__, name, allowOverlays); }
    void leaveGameScreen() const { forward(__func__); }

    void enableLocalNotification(const Text& message) const { forward(__func__, message); }
    // Takes whole seconds, so a caller with a fractional delay has to convert it first.
    void enableLocalNotificationWithDelay(const Text& title, const Text& message, int delaySeconds) const {
        forward(__func__, title, message, delaySeconds);
    }
    void disableLocalNotification() const { forward(__func__); }
    // False also where the extension is missing or the call fails, so it cannot tell those cases
    // from a plain no.
    [[nodiscard]] bool arePushNotificationsAvailable() const { return forward(__func__).truthy(); }
    void setPushNotificationsChannel(const Text& channel) const { forward(__func__, channel); }
    void enablePushNotifications() const { forward(__func__); }
    void disablePushNotifications() const { forward(__func__); }
    [[nodiscard]] bool arePushNotificationsEnabled() const { return forward(__func__).truthy(); }

    void showMultiplayerWall() const { forward(__func__); }
    void updateMultiplayerScore(int score) const { forward(__func__, score); }
    void completeMultiplayerGame(int score) const { forward(__func__, score); }
    void cancelMultiplayerGame() const { forward(__func__); }

private:
    // An absent text becomes a null argument, keeping its position in the list, and stays distinct
    // from an empty text.
    static core::Value toValue(const Text& text) { return core::orNull(text); }
    // Takes the numbers and flags. A Text matches the overload above exactly, so it never lands
    // here.
    static core::Value toValue(const auto& scalar) { return scalar; }
    // Null turns into an absent text; a number or flag is answered in its text form.
    static Text textOf(const core::Value& result) { return result.isNull() ? Text() : result.toText(); }

    // Converts the arguments in order into one list. It must be given the caller's __func__, since
    // its own would name "forward".
    core::Value forward(std::string_view function, const auto&... arguments) const {
        return call(function, {toValue(arguments)...});
    }
    // The single way out to the extension for every operation above. It answers null instead of
    // throwing when the call fails.
    [[nodiscard]] core::Value call(std::string_view function, const core::Value::List& arguments) const;

    // Empty only in a default-made object. On a device without the extension it still holds an
    // Extension, one whose present() is false, so both cases need handling.
    std::optional<Extension> _extension;
};

}  // namespace qmgamewrapper
