/*
 * Leads the player to another app's store page through the context's URL handler. The loaded
 * direct links are tried first, and the default link is built only when none matches. Where the
 * store allows no such links, a signal is sent and no link is opened.
 */
#include "qmgamewrapper/stores/StorePages.h"

#include <algorithm>

#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {

void StorePages::onOpenAppPurchasePage(const std::string& packageName) const {
    logToBoth(_log, _debug, "open app purchase with:" + packageName);
    if (!_context.useMoreGames) {
        moreGamesWanted.emit();
    } else if (!openDirectLink(packageName) && _context.defaultDirectLink != AppContext::NO_DIRECT_LINK) {
        openDefaultLink(packageName);
    }
}

bool StorePages::openDirectLink(const std::string& packageName) const {
    const auto link = std::ranges::find(_context.directLinks, packageName, &AppPurchasePageLinks::packageName);
    if (link == _context.directLinks.end()) {
        logToBoth(_log, _debug,
                  "Unable to determine link URL when trying to open app purchase page for: " + packageName);
        return false;
    }
    _gameData.logStat(QMGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageName);
    _debug.textDebug("uri:" + link->url);
    _context.urlHandler->handleURL(SimpleURL::parseString(link->url));
    return true;
}

void StorePages::openDefaultLink(const std::string& packageName) const {
    // A package "com.x" is looked up as "air.com.x", while a name with another first letter is
    // used unchanged.
    const bool needsPrefix = packageName.starts_with('c');
    if (needsPrefix) {
        _debug.textDebug("Adding air.");
    }
    const auto link = _context.defaultDirectLink + (needsPrefix ? "air." : "") + packageName;
    _debug.textDebug("Trying the default:" + link);
    // The referrer is added here for every store, as the default link, unlike a direct link, has
    // none yet.
    _context.urlHandler->handleURL(SimpleURL::parseString(link + referrerOf(_applicationId)));
}

}  // namespace qmgamewrapper
