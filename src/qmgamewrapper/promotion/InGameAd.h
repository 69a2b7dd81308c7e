#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Handle.h"
#include "qmgamewrapper/promotion/PromotionServices.h"

namespace platform {
class Container;
}

namespace qmgamewrapper {

class AdvertRotator;
class WrapperLog;

/// A box of house adverts, filled from the advert feed or, failing that, from the packaged adverts file.
class InGameAd {
public:
    InGameAd(const PromotionServices& services, std::string gameId, const WrapperLog& log)
        : _services(services), _gameId(std::move(gameId)), _log(log) {}
    InGameAd(const InGameAd&) = delete;
    InGameAd& operator=(const InGameAd&) = delete;
    ~InGameAd() {
        if (!_disposed) {
            shutdownAd();
        }
    }

    /// The box's top-left corner is given in the reference area. It appears once it has adverts, unless it has
    /// been hidden meanwhile.
    void loadAndShowAd(int x, int y);
    /// Puts the box right above the game or the picker.
    void showAd();
    void hideAd();
    void showNextAd();
    /// Final: every later call does nothing.
    void shutdownAd();

private:
    enum class Source { Feed, LocalFile };

    void requestFeed();
    void requestLocalFile();
    void handleList(std::string_view xml, Source source);
    void onFailure(const std::string& error);

    PromotionServices _services;
    std::string _gameId;
    const WrapperLog& _log;
    std::shared_ptr<platform::Container> _box;
    std::shared_ptr<AdvertRotator> _adRotator;
    bool _visible = false;
    bool _disposed = false;
    bool _fallbackTaken = false;
    core::Request _request;
    core::Connection _fitting;
};

}  // namespace qmgamewrapper
