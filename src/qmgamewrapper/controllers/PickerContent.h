#pragma once

#include <memory>
#include <string>

#include "core/Geometry.h"
#include "qmgamewrapper/promotion/InGameAd.h"
#include "qmgamewrapper/promotion/WebViewReviews.h"

namespace qmgamewrapper {

/// What lies over the picker's current page: at most one house-advert box, and the newsfeed.
class PickerContent {
public:
    /// `serviceAddress` is the game-data service's.
    PickerContent(const PromotionServices& services, std::string serviceAddress, const core::Log& trace,
                  const WrapperLog& log)
        : _services(services), _serviceAddress(std::move(serviceAddress)), _trace(trace), _log(log) {}

    void openAdvertBox(const std::string& gameId, core::Point position);
    /// There is one newsfeed in a run: later calls show the first one again, where it was.
    void openNewsfeed(const std::string& feedName, core::Rect area);
    /// For a page that goes.
    void clear();

    void showNextAd();
    /// Shown again, the box steps to its next advert.
    void setAdvertVisible(bool visible);
    void setNewsfeedVisible(bool visible);
    /// For a picker that is stretched over the window.
    void setNewsfeedScale(core::Point scale);

private:
    PromotionServices _services;
    std::string _serviceAddress;
    const core::Log& _trace;
    const WrapperLog& _log;
    std::unique_ptr<InGameAd> _inGameAd;
    std::unique_ptr<WebViewReviews> _webViewReview;
    bool _showingReview = false;
    core::Rect _newsfeedArea;
    core::Transform _newsfeedStretch;
};

}  // namespace qmgamewrapper
