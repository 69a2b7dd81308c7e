#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qmgamewrapper/stores/IURLHandler.h"
#include "qmgamewrapper/stores/PlatformType.h"

namespace qmgamewrapper {

/// The store link of one of the maker's other apps.
struct AppPurchasePageLinks {
    std::string packageName;
    std::string url;
};

/// What a store link ends in to tell the store which app sent the player.
inline std::string referrerOf(const std::string& applicationId) {
    return "&referrer=utm_source%3D" + applicationId;
}

/// Everything that differs from one app store to the next.
struct AppContext {
    /// The `defaultDirectLink` of a store that has none.
    static constexpr std::string_view NO_DIRECT_LINK = "NA";

    [[nodiscard]] std::string getPlatformName() const { return platformToString(platform); }

    PlatformType platform = PlatformType::DESKTOP;
    std::shared_ptr<IURLHandler> urlHandler;
    /// How far down the centred game or picker lies.
    int yOffset = 0;
    bool wrapperTapToResume = false;
    bool skipSplash = false;
    /// Asks for the test console.
    bool testing = false;
    bool useMoreGames = true;
    std::optional<std::string> developer;
    /// Ends in "/". Like `inGameAdURL`, it is empty in a build without that service.
    std::string moreGamesBaseURL;
    std::vector<AppPurchasePageLinks> directLinks;
    /// The house-advert feed, with its query begun.
    std::string inGameAdURL;
    /// The packaged house adverts, relative to the application folder.
    std::string localAdURL;
    /// A package id appended to it gives that app's store page.
    std::string defaultDirectLink{NO_DIRECT_LINK};
};

}  // namespace qmgamewrapper
