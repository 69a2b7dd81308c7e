/*
 * Keeps the advert box and the newsfeed in step with the picker's page. `_showingReview` says
 * whether the current page wants the newsfeed, while the web view itself, once made, is kept and
 * only hidden or shown. Hiding the picker therefore leaves the flag alone, and `clear` resets it
 * when the page changes.
 */
#include "qmgamewrapper/controllers/PickerContent.h"

#include <fmt/core.h>

#include "core/Numbers.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"

namespace qmgamewrapper {

void PickerContent::openAdvertBox(const std::string& gameId, core::Point position) {
    _inGameAd = std::make_unique<InGameAd>(_services, gameId, _log);
    _inGameAd->loadAndShowAd(core::toInt32(position.x), core::toInt32(position.y));
}

void PickerContent::openNewsfeed(const std::string& feedName, core::Rect area) {
    const auto& context = _services.context;
    const auto address = fmt::format("{}/newsfeed/{}/{}", _serviceAddress, context.getPlatformName(), feedName);
    area.y += context.yOffset;
    _log("Opening newsfeed to " + address);
    _log(fmt::format("showing web view:(x={}, y={}, w={}, h={})", area.x, area.y, area.width, area.height));

    _showingReview = true;
    if (_webViewReview) {
        _webViewReview->show();
        return;
    }
    // Kept without the stretch, so that a later scale is applied to the original area and repeated
    // resizing does not multiply.
    _newsfeedArea = area;
    _webViewReview =
        std::make_unique<WebViewReviews>(_services.stage.stage(), _services.webViews, _newsfeedStretch.apply(area),
                                         *context.urlHandler, address, _trace);
}

void PickerContent::clear() {
    _inGameAd.reset();
    // Hiding must come before the flag is cleared, because `setNewsfeedVisible` does nothing once
    // it is false.
    setNewsfeedVisible(false);
    _showingReview = false;
}

void PickerContent::showNextAd() {
    if (_inGameAd) {
        _inGameAd->showNextAd();
    }
}

void PickerContent::setAdvertVisible(bool visible) {
    if (_inGameAd && visible) {
        _inGameAd->showNextAd();
        _inGameAd->showAd();
    } else if (_inGameAd) {
        _inGameAd->hideAd();
    }
}

// A set flag is taken to mean that `openNewsfeed` has made the web view; for a page without a
// newsfeed both calls do nothing.
void PickerContent::setNewsfeedVisible(bool visible) {
    if (_showingReview && visible) {
        _webViewReview->show();
    } else if (_showingReview) {
        _webViewReview->hide();
    }
}

void PickerContent::setNewsfeedScale(core::Point scale) {
    // Stored even when there is no web view yet, since `openNewsfeed` applies it on creation.
    _newsfeedStretch.scale = scale;
    if (_webViewReview) {
        _webViewReview->moveTo(_newsfeedStretch.apply(_newsfeedArea));
    }
}

}  // namespace qmgamewrapper
