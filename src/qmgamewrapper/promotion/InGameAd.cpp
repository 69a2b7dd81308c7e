/*
 * Fills a box with adverts and puts it on the stage. loadAndShowAd makes the box and asks the feed
 * or the packaged file for a list; both answers meet in handleList, which builds the rotator and
 * shows the box if it is still wanted. The _visible flag carries showAd and hideAd calls across
 * the wait, and shutdownAd releases everything.
 */
#include "qmgamewrapper/promotion/InGameAd.h"

#include <utility>

#include "core/EventLoop.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/promotion/Advert.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {

// A second call while the box exists does nothing, nor does one after the box has been shut down.
void InGameAd::loadAndShowAd(int x, int y) {
    if (_disposed || _box) {
        return;
    }
    _box = std::make_shared<platform::Container>();
    _box->name = "advertBox";
    _fitting = _services.stage.followScale([this, x, y](core::Point scale) {
        // The position is in reference units, so it is scaled along with the box: x = 10 at a
        // scale of 2 lands at 20.
        _box->setPosition({x * scale.x, y * scale.y});
        _box->setScale(scale);
    });
    _visible = true;
    if (_services.context.useMoreGames) {
        requestFeed();
    } else {
        requestLocalFile();
    }
}

void InGameAd::showAd() {
    _visible = true;
    if (_box) {
        _log("showingAd");
        _services.stage.stage().addChildAt(_box, 1);
    }
}

void InGameAd::hideAd() {
    _visible = false;
    if (_box) {
        _log("hidingAd");
        _box->removeFromParent();
    }
}

void InGameAd::showNextAd() {
    if (_adRotator) {
        _adRotator->nextAdvert();
    }
}

void InGameAd::shutdownAd() {
    _services.debug.textDebug("shutting down ad");
    if (!_box) {
        return;
    }
    if (_adRotator) {
        _services.debug.textDebug("disposing ad rotator");
    }
    _disposed = true;
    // The request is dropped before the box, because its answer adds the rotator to _box.
    _request = {};
    _fitting = {};
    _box->removeFromParent();
    _box.reset();
    _adRotator.reset();
}

void InGameAd::requestFeed() {
    // The game id is joined on as a further query parameter, so inGameAdURL must already carry a
    // query. Encoding keeps characters such as & in the id from splitting it.
    const auto address = _services.context.inGameAdURL + "&g=" + core::percentEncode(_gameId);
    _services.debug.textDebug("Loading Ad InGameAd: " + address);
    _request = _services.http.send({.url = address}, [this](const platform::HttpResponse& response) {
        if (!response.error) {
            return handleList(response.body, Source::Feed);
        }
        onFailure(*response.error);
    });
}

void InGameAd::requestLocalFile() {
    const auto& path = _services.context.localAdURL;
    _services.debug.textDebug("loading:" + path);
    _log("loading:" + path);
    _request = _services.loop.post([this, path, file = _services.files.packaged(path)] {
        if (const auto xml = platform::readTextFile(file)) {
            handleList(*xml, Source::LocalFile);
        } else {
            onFailure(path + " cannot be read");
        }
    });
}

/// The packaged file is asked for once more, whichever request failed.
void InGameAd::onFailure(const std::string& error) {
    // exchange returns the old value, so the first failure goes on to the packaged file and a
    // second one stops here, which prevents endless retries.
    if (std::exchange(_fallbackTaken, true)) {
        return;
    }
    _log("[ERROR] could not load ad from server. We will load local version.:" + error);
    requestLocalFile();
}

void InGameAd::handleList(std::string_view xml, Source source) {
    _log("Ad Loaded successfully.");
    const auto records = AdvertRecord::parseList(xml);
    if (!records || records->empty()) {
        // Only an empty feed list leads to the packaged file. An empty packaged list ends the
        // search, or it would request itself again and again.
        if (records && source == Source::Feed) {
            requestLocalFile();
        }
        return;
    }
    _log("Creating ad rotator..");
    // The list is known to hold a record here, as the rotator requires.
    _adRotator = _box->add<AdvertRotator>(_services, *records);
    _services.gameData.logStat(QMGameDataAPI::STAT_ADVERT_VIEW);
    // hideAd may have been called while the list was loading; the filled box then waits for
    // showAd.
    if (_visible) {
        showAd();
    }
}

}  // namespace qmgamewrapper
