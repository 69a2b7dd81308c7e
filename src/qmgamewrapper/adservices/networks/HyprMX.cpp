/*
 * Keeps a HyprMX rewarded offer prepared and reports the outcome of each view. `init` waits for a
 * user id, then `start` configures the binding, registers the provider and asks for the first
 * offer. Each answer sets the readiness flag and starts a timer, whose end asks again; a finished
 * or failed view asks again at once.
 */
#include "qmgamewrapper/adservices/networks/HyprMX.h"

#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

constexpr std::chrono::milliseconds RETRY_TIME{120'000};
constexpr std::chrono::milliseconds REFRESH_TIME{600'000};

}  // namespace

HyprMX::HyprMX(const AdapterContext& context)
    : NetworkAdapter(context, "hyprmx", HyprMXExtension::EXTENSION_ID),
      _hyprmxExtension(_sdk, _host.application, _host.log),
      _retryTimer(_host.loop, RETRY_TIME, [this] { recheck(); }),
      _longRetryTimer(_host.loop, REFRESH_TIME, [this] { recheck(); }) {
    log("Creating HyprMX Manager");
    // Throws when the extension is missing, so construction fails before `init` can register
    // anything.
    requireExtension();
}

void HyprMX::init() {
    log("HyprMX Manager - get the Ad Id");
    requestUserId("HyprMX Manager", [this](const std::string& userId) { start(userId); });
}

void HyprMX::start(const std::string& userId) {
    const auto distributorId = subSetting(keys::HYPRMX, "distributorId");
    const auto propertyId = subSetting(keys::HYPRMX, "propertyId");
    _hyprmxExtension.overrideUserId(userId);
    _hyprmxExtension.init(distributorId, propertyId);
    // Connected before `checkReadiness` below, so the answer to the first `prepare` is heard.
    _listeners += _hyprmxExtension.event.connect([this](const std::string& name) { onEvent(name); });
    log("HyprMX Configure complete.  Using d: " + distributorId.toText() + " p: " + propertyId.toText());
    offerRewardedVideo();
    track("startupCheck");
    checkReadiness();
    log("HyprMX Manager - init complete");
}

// Names that match no branch are ignored, which matters because the binding forwards the first
// argument of any invocation of the application.
void HyprMX::onEvent(const std::string& name) {
    using Binding = HyprMXExtension;
    if (name == Binding::EVENT_OFFER_AVAILABLE) {
        onPrepared("onOffersAvailable", true);
    } else if (name == Binding::EVENT_NO_OFFERS_AVAILABLE) {
        onPrepared("onNoOffersAvailable", false);
    } else if (name == Binding::EVENT_ERROR) {
        onPrepared("onError", false);
    } else if (name == Binding::EVENT_OFFER_COMPLETED) {
        track("rewardComplete");
        log("HyprMX: Reward successfully completed!");
        videoSuccess();
        checkReadiness();
    } else if (name == Binding::EVENT_NO_CONTENT_AVAILABLE || name == Binding::EVENT_OFFER_CANCELLED ||
               name == Binding::EVENT_USER_OPTED_OUT) {
        _reporter.track(named("rewardFail") + "-" + name);
        videoFail("HyprMX: Reward Failed: " + name);
        checkReadiness();
    }
}

void HyprMX::onPrepared(const std::string& trackedAs, bool ready) {
    trackAndLog(trackedAs);
    // An available offer is refreshed after 600,000 ms, ten minutes; a missing one or an error is
    // retried after 120,000 ms, two minutes.
    _rewardReady = ready;
    (ready ? _longRetryTimer : _retryTimer).start();
}

void HyprMX::checkReadiness() {
    trackAndLog("pollRewardReady");
    // Readiness is withdrawn until the answer comes, so availability is false meanwhile.
    _rewardReady = false;
    _hyprmxExtension.prepare();
}

void HyprMX::recheck() {
    // Both are stopped because the other timer may still run from an earlier answer.
    _retryTimer.stop();
    _longRetryTimer.stop();
    trackAndLog("recheckFromTimer");
    checkReadiness();
}

bool HyprMX::isRewardedVideoAvailable(const RewardOffer& /*offer*/) {
    log("HyprMX isRewardVideoAvailable: " + spelled(_rewardReady));
    return _rewardReady;
}

void HyprMX::showRewardedVideo() {
    if (!_rewardReady) {
        log("HyprMX reward video not available");
        track("showAttemptFail");
        videoFail();
        return;
    }
    track("showingRewardVideo");
    _hyprmxExtension.show();
}

}  // namespace qmgamewrapper
