/*
 * Builds the context of one store: a fixed table is searched for the setting's text, and the rest
 * is filled in from settings, build values and a packaged XML file. The chosen row fixes the
 * platform, and the platform's name in turn picks the section of direct links, the advert feed and
 * the packaged adverts. A missing file or service address leaves an empty field or
 * `NO_DIRECT_LINK` behind, so a context comes out in either case.
 */
#include "qmgamewrapper/stores/StoreContexts.h"

#include <algorithm>
#include <array>

#include <pugixml.hpp>

#include "platform/io/BuildValues.h"
#include "platform/io/Files.h"
#include "platform/io/Xml.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

namespace {

constexpr std::string_view AMAZON_LINK = "http://www.amazon.com/gp/mas/dl/android?p=";
constexpr std::string_view GOOGLE_PLAY_LINK = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view OPERA_LINK = "http://apps.opera.com/en_ua/?package=";
/// This store is the publisher's own, so its link is a path on the publisher's service.
constexpr std::string_view SYNAPSY_PATH = "/zltmobile/apk/";

// One row of the table. Several texts may share a platform: "nook" and "nookhub" both give NOOK
// and so use the same direct links and adverts.
struct Store {
    std::string_view ctx;
    PlatformType platform;
    std::string_view logLine;
    std::string_view defaultDirectLink = AppContext::NO_DIRECT_LINK;
    bool useMoreGames = true;
};

using enum PlatformType;

// Stands in for a text without a row. Its platform is DESKTOP, so `chooseContext` sets `testing`
// for it too.
constexpr Store UNKNOWN_STORE{"", DESKTOP, "Unkown Context", AMAZON_LINK};
constexpr auto STORES = std::to_array<Store>({
    {"nook", NOOK, "Nook Context"},
    {"nookhub", NOOK, "NookHub Context"},
    {"amazon", AMAZON, "Amazon Context", AMAZON_LINK},
    {"appworld", APPWORLD, "AppWorld Context"},
    {"nabi", NABI, "Nabi Context"},
    {"googleplay", GOOGLEPLAY, "Google Context", GOOGLE_PLAY_LINK},
    {"tstore", TSTORE, "tStore Context"},
    {"appebee", GOOGLEPLAY, "appebee Context", GOOGLE_PLAY_LINK},
    {"ark", ARK, "Ark Context", AppContext::NO_DIRECT_LINK, false},
    {"meep", MEEP, "Meep Context", "meepstore://details?id="},
    {"mobil8", MOBILE8, "Mobil8 Context", AppContext::NO_DIRECT_LINK, false},
    {"opera", OPERA, "Opera Context", OPERA_LINK},
    {"synapsy", SYNAPSY, "Synapsy", SYNAPSY_PATH},
    {"mobiroo", ARK, "Ark Context"},
    {"samsung", SAMSUNG, "Samsung Context", "samsungapps://ProductDetail/"},
    {"desktop", DESKTOP, "Desktop Context", AMAZON_LINK},
    {"snappcloud", SNAPPCLOUD, "SnappCloud Context Created"},
    {"ios", IOS, "iOS Context Created"},
});

// The reference is to a constant that lives as long as the program, so the caller may keep it.
const Store& findStore(std::string_view ctx) {
    const auto* store = std::ranges::find(STORES, ctx, &Store::ctx);
    return store == STORES.end() ? UNKNOWN_STORE : *store;
}

/// Nothing in a build without that service.
std::optional<std::string> addressOn(const platform::BuildValues& build, std::string_view service,
                                     std::string_view path) {
    const auto root = build.get(service);
    return root.empty() ? std::nullopt : std::optional(root + std::string(path));
}

std::string defaultDirectLinkOf(const Store& store, const platform::BuildValues& build) {
    if (store.platform != SYNAPSY) {
        return std::string(store.defaultDirectLink);
    }
    // The table holds only a path for this store. Without the publisher's address that path leads
    // nowhere, so the link becomes "NA", which `StorePages` tests for before using it.
    return addressOn(build, "service.publisher", store.defaultDirectLink)
        .value_or(std::string(AppContext::NO_DIRECT_LINK));
}

std::vector<AppPurchasePageLinks> loadDirectLinks(const FileStorage& files, const std::string& platformName,
                                                  const std::string& referrer, const DebugLog& debug) {
    // An absent or unreadable file is no error for the caller: with an empty list, `StorePages`
    // goes on to the store's default link.
    const auto text = platform::readTextFile(files.packaged("directLinks.xml"));
    if (!text) {
        debug.textDebug("Error loading direct link XML.");
        return {};
    }
    debug.textDebug("links loaded");
    const auto document = platform::parseXml(*text, core::texts::DIRECT_LINKS);
    if (!document) {
        debug.textDebug("Could not parse direct link xml data.");
        return {};
    }
    std::vector<AppPurchasePageLinks> links;
    // Reads every section named after the platform, in file order. `StorePages` takes the first
    // match, so the earlier of two links with the same name wins.
    for (const auto section : document->document_element().children(platformName.c_str())) {
        for (const auto link : section.children("link")) {
            links.push_back({link.attribute("name").value(), link.attribute("uri").value() + referrer});
        }
    }
    return links;
}

}  // namespace

AppContext chooseContext(const ALSettings& settings, const platform::BuildValues& build, const FileStorage& files,
                         const LinkOpeners& openers) {
    const auto& store = findStore(settings.getSetting(keys::CONTEXT).value_or(""));
    openers.debug.textDebug(store.logLine);
    const auto name = platformToString(store.platform);
    // This text is added to each direct link as it is loaded. For the application "a.b" on
    // GOOGLEPLAY a link ends in "&referrer=utm_source%3Da.b"; on other platforms it stays as the
    // file has it.
    const auto referrer = store.platform == GOOGLEPLAY ? referrerOf(settings.applicationId) : "";
    // The "/" and the advert query are joined only to an address that exists; otherwise the field
    // is empty, not a bare path.
    return {.platform = store.platform,
            .urlHandler = makeURLHandler(store.platform, openers),
            .wrapperTapToResume = settings.is(keys::TAP_TO_RESUME, "true"),
            .skipSplash = settings.is(keys::SPLASH, "false"),
            .testing = store.platform == DESKTOP,
            .useMoreGames = store.useMoreGames,
            .developer = settings.getSetting(keys::DEVELOPER),
            .moreGamesBaseURL = addressOn(build, "service.moreGames", "/").value_or(""),
            .directLinks = loadDirectLinks(files, name, referrer, openers.debug),
            .inGameAdURL = addressOn(build, "service.webSite", "/selector/ads/?d=" + name).value_or(""),
            .localAdURL = "ads/adverts-" + name + ".xml",
            .defaultDirectLink = defaultDirectLinkOf(store, build)};
}

}  // namespace qmgamewrapper
