/*
 * Runs two rewarded video zones through the same cycle of load, ready, show and close. `init`
 * reads the texts and mode, and the network's start event loads the zones that the mode allows. An
 * availability question selects the current zone, which `showRewardedVideo` then uses; closing
 * reports the result to the game and loads the zone again. A timer retries the rewards zone, and
 * it is paused and resumed with the application.
 */
#include "qmgamewrapper/adservices/networks/MediaBrixAd.h"

#include <utility>

#include "platform/Application.h"
#include "qmgamewrapper/adservices/AdResults.h"
#include "qmgamewrapper/settings/IHostedGame.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

constexpr std::chrono::milliseconds RETRY_TIME{120'000};
constexpr const char* BOTH_ZONES = "both";

}  // namespace

/// A zone's names, log lines and tracking events.
struct MediaBrixAd::Wording {
    const char* zone;
    const char* mode;
    struct {
        const char *ready, *showingPrefix, *rewarded;
    } lines;
    struct {
        const char *loading, *ready, *showing, *rewarded, *declined;
    } events;
};

const MediaBrixAd::Wording MediaBrixAd::REWARDS = {
    "Android_Rewards",
    "rewards",
    {"Reward ad ready", "", "Rewarded"},
    {"loadingRewardAd", "rewardVideoReady", "showingRewardVideo", "rewardSuccess", "rewardDeclined"}};
const MediaBrixAd::Wording MediaBrixAd::RESCUE = {
    "Android_Rescue",
    "rescue",
    {"View Ad Ready", "MediaBrix:: ", "Rescue/View"},
    {"loadingViewsRescueVideo", "viewAdReady", "showingViewsRescueVideo", "rescueViewSuccess", "rescueViewdDeclined"}};

MediaBrixAd::MediaBrixAd(const AdapterContext& context)
    : NetworkAdapter(context, "mediabrix"), _retryTimer(_host.loop, RETRY_TIME, [this] { recheck(); }) {
    // This throws before `offerRewardedVideo`, so a device without the extension never registers
    // the provider.
    requireExtension();
    offerRewardedVideo();
}

void MediaBrixAd::init() {
    log("Creating MediaBrix Ad Manager.");
    const auto appId = readSettings();
    setVars();
    listenToApplication();
    // The listeners are in place before `initialize`, since the "started" event is what triggers
    // the first loads.
    listenToNetwork();
    say("Prepaing to initialize:");
    const auto server = buildValue("ads.mediaBrixServer");
    // An empty server value is passed on as an empty text, without the path; a value "host"
    // becomes "host/manifest/".
    _sdk.call("initialize", {server.empty() ? "" : server + "/manifest/", appId});
}

core::Value MediaBrixAd::readSettings() {
    auto appId = subSetting(keys::MEDIABRIX, "appID");
    say(" AppID:" + appId.toText());
    // Without an "appID" sub-setting, the setting itself serves as the id, and the default texts
    // and mode stay in force.
    if (appId.isNull()) {
        return setting(keys::MEDIABRIX);
    }
    const auto helpTitle = subSetting(keys::MEDIABRIX, "helpTitle");
    const auto helpText = subSetting(keys::MEDIABRIX, "helpText");
    _achievementText = subSetting(keys::MEDIABRIX, "achievementText");
    _rewardText = subSetting(keys::MEDIABRIX, "rewardText");
    _supportMode = subSetting(keys::MEDIABRIX, "mode").toText();
    // Each rescue text falls back on its rewards counterpart: with no "helpTitle" and an
    // "achievementText" of "Well done", the rescue title is "Well done". These are copies, so
    // later offers that change the rewards texts leave them alone.
    _rescueTitle = helpTitle.truthy() ? helpTitle : _achievementText;
    _rescueText = helpText.truthy() ? helpText : _rewardText;
    say("AchievementText:" + _achievementText.toText());
    say("RewardText:" + _rewardText.toText());
    say("RescueTitle:" + _rescueTitle.toText());
    say("RescueText:" + _rescueText.toText());
    say("Mode:" + _supportMode);
    return appId;
}

// Rebuilds the variables of both zones from the current texts. It must run after a text changes,
// and since `load` is what sends the variables, the network gets them only with the next load.
void MediaBrixAd::setVars() {
    say("Test Vars Set");
    say("AchievmentText:" + _achievementText.toText());
    say("RewardText:" + _rewardText.toText());
    const auto variables = [this](const core::Value& title, const core::Value& achievement, const core::Value& reward) {
        return core::Value::Map{{"title", title},
                                {"optinbuttonText", "Watch Now!"},
                                {"enticeText", "Just watch this short video for "},
                                {"rescueTitle", _rescueTitle},
                                {"loadingText", "Loading"},
                                {"achievementText", achievement},
                                {"rewardText", reward},
                                {"useMBbutton", "true"}};
    };
    _rewards.variables = variables(_achievementText, _achievementText, _rewardText);
    // The rescue text fills both the achievement and the reward entry, while the rewards zone uses
    // its achievement text as title too.
    _rescue.variables = variables(_rescueTitle, _rescueText, _rescueText);
}

void MediaBrixAd::listenToNetwork() {
    on("started", [this](const core::Value&) { onStarted(); });
    on("adReady", [this](const core::Value& zone) { onAdReady(zone.toText()); });
    on("rewardConfirmed", [this](const core::Value& zone) { onAdRewardConfirmation(zone.toText()); });
    on("adClosed", [this](const core::Value& zone) { onAdClosed(zone.toText()); });
    on("adUnavailable", [this](const core::Value& zone) { onAdUnavailable(zone.toText()); });
}

void MediaBrixAd::listenToApplication() {
    _listeners += _host.application.activated.connect([this] { onResume(); });
    _listeners += _host.application.deactivated.connect([this] { onPause(); });
    _listeners += _host.application.exiting.connect([this] {
        say("onExiting");
        // `send` ignores a failure, unlike `call`, so an error here does not disturb the exit.
        _sdk.send("shutDown");
    });
}

// Returns null for a name of neither zone, so callers must check before use.
MediaBrixAd::Zone* MediaBrixAd::zoneNamed(const std::string& name) {
    if (name == REWARDS.zone) {
        return &_rewards;
    }
    return name == RESCUE.zone ? &_rescue : nullptr;
}

MediaBrixAd::Zone* MediaBrixAd::zoneOfMode(const std::string& mode) {
    // "both" is a support mode rather than a zone; as the mode of an offer it selects the rewards
    // zone.
    if (mode == REWARDS.mode || mode == "achievement" || mode == BOTH_ZONES) {
        return &_rewards;
    }
    return mode == RESCUE.mode ? &_rescue : nullptr;
}

// Turns the game's video type into a mode: "help" gives "rescue", the `REPLACE` placeholder gives
// the configured mode, and another type such as "achievement" passes unchanged to `zoneOfMode`.
std::string MediaBrixAd::modeFor(const std::string& videoType) const {
    if (videoType == "help") {
        return RESCUE.mode;
    }
    return videoType == RewardOffer::REPLACE ? _supportMode : videoType;
}

bool MediaBrixAd::isRewardedVideoAvailable(const RewardOffer& offer) {
    const auto mode = modeFor(offer.videoType);
    // Remembered for `showRewardedVideo`, so the question must come before the show. An unknown
    // mode sets null, which makes the answer false and a following show do nothing.
    _currentZone = zoneOfMode(mode);
    // The placeholder means that the offer brings no text of its own, so the previous one is kept.
    if (offer.videoTitle != RewardOffer::REPLACE) {
        _achievementText = offer.videoTitle;
    }
    if (offer.bonusOffer != RewardOffer::REPLACE) {
        _rewardText = offer.bonusOffer;
    }
    setVars();
    // Declined videos are not counted against the player, so no offer is ever skipped.
    say("isRewardAvailable:" + spelled(_rewards.ready) + " skipCount - 0");
    say(spelled(_rewards.ready) + " / " + spelled(_rescue.ready));
    if (!_currentZone) {
        _reporter.track("rewardStats-mediabrix-fail-unsupported-type: " + mode);
    }
    return _currentZone && _currentZone->ready;
}

void MediaBrixAd::showRewardedVideo() {
    if (_currentZone) {
        show(*_currentZone);
    }
}

void MediaBrixAd::load(const Zone& zone) const {
    say(std::string(zone.wording.zone) + ":Loading...");
    track(zone.wording.events.loading);
    _sdk.call("load", {zone.wording.zone, zone.variables});
}

void MediaBrixAd::show(Zone& zone) const {
    const std::string name = zone.wording.zone;
    // Taking the flag uses up the load: a second show before the next "adReady" stops here.
    if (!std::exchange(zone.ready, false)) {
        say(name + ":Is Not Ready");
        return;
    }
    say(zone.wording.lines.showingPrefix + name + ":Showing");
    track(zone.wording.events.showing);
    // Cleared before showing, so that only a confirmation for this view can count at its close.
    zone.rewarded = false;
    _sdk.call("show", {name});
}

void MediaBrixAd::onStarted() {
    say("onStarted");
    say("do analytic call");
    track(REWARDS.events.loading);
    say("completed");
    say(" SupportMode:" + _supportMode);
    for (const auto* zone : {&_rewards, &_rescue}) {
        // "both" loads the two zones, "rescue" only the second; an unknown mode loads none.
        if (_supportMode == zone->wording.mode || _supportMode == BOTH_ZONES) {
            load(*zone);
        }
    }
}

void MediaBrixAd::onAdReady(const std::string& name) {
    say(name + ":onAdReady");
    if (auto* zone = zoneNamed(name)) {
        zone->ready = true;
        say(zone->wording.lines.ready);
        track(zone->wording.events.ready);
    }
}

void MediaBrixAd::onAdRewardConfirmation(const std::string& name) {
    say(name + ":onAdRewardConfirmation");
    if (auto* zone = zoneNamed(name)) {
        zone->rewarded = true;
    }
}

// The close event settles the view: a confirmation must have come before it to count as a reward.
// Either way the zone is loaded again, and the flag is reset for the next view.
void MediaBrixAd::onAdClosed(const std::string& name) {
    auto* zone = zoneNamed(name);
    if (!zone) {
        say(name + ":onAdClosed");
    } else if (std::exchange(zone->rewarded, false)) {
        say(name + ":onAdClosed & " + zone->wording.lines.rewarded);
        _host.game.notifyGame(adresults::REWARD_VIDEO_COMPLETE);
        track(zone->wording.events.rewarded);
        load(*zone);
    } else {
        say(name + ":onAdClosed & not rewarded");
        track(zone->wording.events.declined);
        load(*zone);
        _host.game.notifyGame(adresults::REWARD_VIDEO_FAIL);
    }
}

void MediaBrixAd::onAdUnavailable(const std::string& name) {
    say(name + ":onAdUnavailable");
    // Only the rewards zone starts the timer; an unavailable rescue zone is just tracked.
    if (name == REWARDS.zone) {
        say("startingTimer");
        _retryTimer.start();
    }
    track(name + "-Unavailable");
}

void MediaBrixAd::onPause() {
    say("onPause");
    _sdk.send("pause");
    if (_retryTimer.running()) {
        say("stoppingTimer");
        _retryTimer.stop();
    }
}

void MediaBrixAd::onResume() {
    say("onResume");
    _sdk.send("resume");
    // A ready rewards video needs no retry. Otherwise the timer starts here even if it was not
    // running at the pause, and a load follows after two minutes.
    if (!_rewards.ready) {
        say("resumingTimer");
        _retryTimer.start();
    }
}

void MediaBrixAd::recheck() {
    say("Timer complete.  Checking for video availability");
    _reporter.track("mediaBrixRecheckFromTimer");
    // `onAdReady` does not stop the timer, so the video may have become ready while it ran;
    // loading is then skipped.
    if (_rewards.ready) {
        say("video is already ready.");
    } else {
        load(_rewards);
    }
}

void MediaBrixAd::say(const std::string& line) const {
    log("MediaBrix :" + line);
    _reporter.trace("[MBRIX] Sample App " + line);
}

}  // namespace qmgamewrapper
