/*
 * Runs at most one advert box at a time from the game's commands: showing builds a new `InGameAd`,
 * stepping acts only while one exists, and removal or the unloading of the game destroys it. A
 * setting can add an interstitial request to a showing, limited by the time of the last request.
 */
#include "qmgamewrapper/calls/GameAdvertBox.h"

#include "core/EventLoop.h"
#include "core/Numbers.h"
#include "qmgamewrapper/calls/AdCalls.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

void GameAdvertBox::offerTo(GameWrapper& game) {
    _offered += game.commands.add("qmShowAd", [this, &game](int x, int y) {
        // The game gives a position relative to itself: x 10 with the game at 20.4 makes 30.4,
        // which is rounded to 30.
        show({core::roundHalfUp(x + game.gamePosition().x), core::roundHalfUp(y + game.gamePosition().y)});
    });
    _offered += game.commands.add("qmRemoveAd", [this] { _inGameAd.reset(); });
    _offered += game.commands.add("qmShowNextAd", [this] {
        if (_inGameAd) {
            _inGameAd->showNextAd();
        }
    });
    _unloading = game.gameUnloaded.connect([this] {
        _inGameAd.reset();
        _services.debug.textDebug("ad is shut down");
    });
}

void GameAdvertBox::show(core::Point position) {
    if (_services.settings.is(keys::ADVERT_BOX_INTERSTITIAL, "true")) {
        askForInterstitial();
    }
    // The old box must go first: the assignment below would destroy it only after the new one had
    // been constructed.
    _inGameAd.reset();
    _inGameAd = std::make_unique<InGameAd>(_services, _services.settings.applicationId, _log);
    _services.debug.textDebug("showing ad");
    _inGameAd->loadAndShowAd(core::toInt32(position.x), core::toInt32(position.y));
}

void GameAdvertBox::askForInterstitial() {
    // The first request passes, as no time is stored yet. After one at 100 s, another at 145 s is
    // still refused, because the bound is inclusive.
    if (_lastAdShown && _services.loop.now() <= *_lastAdShown + INTERSTITIAL_INTERVAL) {
        _services.debug.textDebug("Ad already shown within the last 45 seconds.");
        return;
    }
    _lastAdShown = _services.loop.now();
    _adCalls.showAdvertisement("synced with internall 300x250");
}

}  // namespace qmgamewrapper
