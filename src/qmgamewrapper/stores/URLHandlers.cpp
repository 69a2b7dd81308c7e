/*
 * Sends a link either to a store's own opener or to the system, depending on its protocol. A small
 * table gives the scheme and the opener of the platforms that have one, and a single handler class
 * serves them all by holding a copy of its row. Links may be counted as a statistic before they
 * are opened.
 */
#include "qmgamewrapper/stores/URLHandlers.h"

#include <algorithm>
#include <array>

#include "platform/Application.h"
#include "qmgamewrapper/device/AndroidOS.h"
#include "qmgamewrapper/device/NookStore.h"
#include "qmgamewrapper/device/WrapperTools.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {

namespace {

// The default values serve a platform without a row: links are counted, and with no scheme `open`
// is never called.
struct StoreLinks {
    PlatformType platform{};
    /// Whether each link is sent as a statistic.
    bool counted = true;
    const char* scheme = nullptr;
    void (*open)(const LinkOpeners& openers, const SimpleURL& url) = nullptr;
};

void openInNookStore(const LinkOpeners& openers, const SimpleURL& url) {
    NookStore(openers.device).showDetails(url.rest);
}

void openInNabiStore(const LinkOpeners& openers, const SimpleURL& url) {
    openers.debug.textDebug("opening package:" + url.rest);
    openers.tools.launchNabiStore(url.rest);
}

void openByViewIntent(const LinkOpeners& openers, const SimpleURL& url) {
    // The whole link is passed on, scheme included, unlike in the two openers above.
    AndroidOS(openers.device).launchViewIntent(url.toString());
    openers.debug.textDebug(url.toString());
}

void drop(const LinkOpeners& /*openers*/, const SimpleURL& /*url*/) {}

constexpr std::array<StoreLinks, 4> STORES_WITH_A_SCHEME{{
    {PlatformType::NOOK, true, "nookdetails", openInNookStore},
    {PlatformType::NABI, true, "nabidetails", openInNabiStore},
    {PlatformType::SNAPPCLOUD, false, "appplace", openByViewIntent},
    {PlatformType::IOS, false, "something", drop},
}};

class StoreURLHandler final : public IURLHandler {
public:
    StoreURLHandler(const StoreLinks& store, const LinkOpeners& openers) : _store(store), _openers(openers) {}

    void handleURL(const SimpleURL& url) override {
        if (_store.counted) {
            _openers.gameData.logStat(QMGameDataAPI::STAT_HANDLE_URL, url.rest);
        }
        // The null test must come first, since a string cannot be compared with a null pointer. A
        // link without a protocol equals no scheme and goes to the system.
        if (_store.scheme && url.protocol == _store.scheme) {
            _store.open(_openers, url);
        } else {
            _openers.application.openLink(url.toString());
        }
    }

private:
    StoreLinks _store;
    LinkOpeners _openers;
};

}  // namespace

std::shared_ptr<IURLHandler> makeURLHandler(PlatformType platform, const LinkOpeners& openers) {
    const auto* store = std::ranges::find(STORES_WITH_A_SCHEME, platform, &StoreLinks::platform);
    return std::make_shared<StoreURLHandler>(store == STORES_WITH_A_SCHEME.end() ? StoreLinks{} : *store, openers);
}

}  // namespace qmgamewrapper
