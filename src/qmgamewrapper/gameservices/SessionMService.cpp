/*
 * Reports achievements to SessionM and decides when a reward is shown, an advert is asked for or
 * one is left out. Events from the extension raise or clear `_rewardsClosed`, which
 * `grantAchievement` and `disableAds` consult through `playerClaimsRewards`. The main menu ignores
 * that count and presents a reward whenever one is unclaimed.
 */
#include "qmgamewrapper/gameservices/SessionMService.h"

#include "core/Numbers.h"
#include "core/Serialisation.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {
namespace {

constexpr std::uint32_t BUTTON_COLOUR = 0x2F7168;

}  // namespace

SessionMService::SessionMService(platform::DeviceExtensions& device, std::string_view applicationId,
                                 const DebugLog& debug, platform::Container& stage, const platform::Fonts& fonts,
                                 AdRequest showForcedAd)
    : _extension(device, EXTENSION_ID),
      _debug(debug),
      _showForcedAd(std::move(showForcedAd)),
      _storeButton(stage, fonts, BUTTON_COLOUR, [this] { openPortal(); }),
      _events(_extension.onAny([this](const platform::ExtensionEvent& event) { handleEvent(event); })) {
    // `_events` is already connected, so events raised while the session starts are handled. A
    // failure here ends the construction, whereas a failed version query only logs "unknown".
    _extension.call("startSession", {applicationId});
    _debug.textDebug("SessionM: version " + _extension.tryCall("getVersion").value_or("unknown").toText());
}

void SessionMService::grantAchievement(std::string_view achievementId) {
    if (achievementId == "levelCompleted") {
        return;
    }
    // The action is logged before the question below, since it may itself earn the reward being
    // asked about.
    _extension.send("logAction", {achievementId});
    if (!hasUnclaimedAchievement()) {
        return;
    }
    // With 0, 1 or 2 closings in a row the reward is still shown. From the third on it is held
    // back until the player engages with one or opens the portal.
    if (playerClaimsRewards()) {
        presentAchievement();
    } else {
        _debug.textDebug("SessionM: The user isn't claiming rewards so we will stop showing during game play.");
    }
}

void SessionMService::receiveGameState(std::string_view gameState) {
    if (gameState != "main_menu") {
        return _storeButton.hide();
    }
    _storeButton.show(core::toInt32(_extension.tryCall("getUnclaimedAchievementCount").value_or(0).toNumber()));
    if (hasUnclaimedAchievement()) {
        presentAchievement();
    } else {
        // Asked for only when there is no reward to present, so the menu does not request both.
        _showForcedAd("main_menu");
    }
}

bool SessionMService::disableAds() {
    // After the third closing in a row this is false without asking the extension, so the service
    // no longer holds adverts back.
    const bool hasRewardsToShow = playerClaimsRewards() && _extension.ask("shouldDisplayBadge");
    if (hasRewardsToShow) {
        _debug.textDebug("SessionM: is telling game to skip the ad");
    }
    return hasRewardsToShow;
}

void SessionMService::handleEvent(const platform::ExtensionEvent& event) {
    _debug.textDebug("SessionM: " + event.code + " " + core::toJson(event.data));
    if (event.code != "userAction") {
        return;
    }
    // Other user actions leave the count as it is.
    if (event.data == "ACHIEVEMENT_DISMISSED") {
        ++_rewardsClosed;
    } else if (event.data == "ACHIEVEMENT_ENGAGED") {
        _rewardsClosed = 0;
    }
}

void SessionMService::openPortal() {
    // Opening the portal counts as interest: a count of 3 drops to 0, and rewards can appear
    // during play again.
    _rewardsClosed = 0;
    _extension.send("presentActivity", {"PORTAL"});
}

}  // namespace qmgamewrapper
